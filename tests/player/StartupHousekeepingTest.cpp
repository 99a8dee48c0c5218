/*
 * Checks three startup helpers: how a recorded installer path is reduced to a file name, when the
 * setup folder's package is copied to "ovantis.deb", and how the single-instance name depends on
 * folder and user. KeepInstallerCopy takes the name from InstallerFileName, looks for that file in
 * the program's setup folder and copies it only when no copy exists.
 */
#include "startup/InstallerCopy.h"
#include "startup/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ovantis;

// Both '\\' and '/' count as separators; an empty name, "." or ".." gives nothing.
TEST(InstallerCopy, TakesTheFileNamePartAfterTheLastSeparator)
{
    const struct {
        const char* recorded;
        const char* name;
    } cases[] = {
        {"C:\\Program Files\\Ovantis\\setup.exe", "setup.exe"},
        {"/home/me/ovantis_3.3_amd64.deb", "ovantis_3.3_amd64.deb"},
        {"D:\\mixed/dir\\inst.deb", "inst.deb"},
        {"inst.deb", ""},        // no separator: nothing
        {"", ""},
        {"C:\\setup\\", ""},     // nothing after the separator
        {"C:\\setup\\..", ""},   // would leave the setup folder
        {"/x/.", ""},
        {"/x/...", "..."},       // an ordinary (odd) file name
        {"/x/.deb", ".deb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InstallerFileName(QString::fromUtf8(c.recorded)).toStdString(), c.name) << c.recorded;
}

class InstallerCopyTest : public testing::Test {
protected:
    QString Program() const { return folder_.path() + "/program/"; }
    QString Setup(const QString& name) const { return Program() + "setup/" + name; }
    // ASSERT_TRUE in a void helper returns only from the helper, not from the test.
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        // "<missing>" tells an absent file apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir folder_;
};

TEST_F(InstallerCopyTest, CopiesTheRecordedPackageWhenTheCopyIsMissing)
{
    Write(Setup("ovantis_3.3_amd64.deb"), "PACKAGE");
    // The recorded folder is ignored; only the file name is looked up in the setup folder, and the
    // package itself stays in place.
    EXPECT_TRUE(KeepInstallerCopy(Program(), "C:\\downloads\\ovantis_3.3_amd64.deb"));
    EXPECT_EQ(Read(Setup("ovantis.deb")), "PACKAGE");
    EXPECT_EQ(Read(Setup("ovantis_3.3_amd64.deb")), "PACKAGE");
}

TEST_F(InstallerCopyTest, LeavesAnExistingCopyAndIgnoresWhatCannotBeCopied)
{
    Write(Setup("new.deb"), "NEW");
    Write(Setup("ovantis.deb"), "OLD");
    // An existing "ovantis.deb" is left as it is, and the call reports false.
    EXPECT_FALSE(KeepInstallerCopy(Program(), "/a/new.deb"));
    EXPECT_EQ(Read(Setup("ovantis.deb")), "OLD");

    QFile::remove(Setup("ovantis.deb"));
    Write(Program() + "outside.deb", "OUTSIDE");
    QDir().mkpath(Setup("folder.deb"));
    // Each fails: no separator, an absent file, a dot name, a trailing separator, and a name that
    // is a folder.
    for (const char* recorded : {"new.deb", "/a/missing.deb", "/a/..", "/a/.", "/a/", "C:\\folder.deb"})
        EXPECT_FALSE(KeepInstallerCopy(Program(), recorded)) << recorded;
    EXPECT_FALSE(QFileInfo::exists(Setup("ovantis.deb")));
    EXPECT_FALSE(KeepInstallerCopy(folder_.path() + "/none/", "/a/new.deb")) << "no setup folder";
}

// The name is stable for the same folder and user, differs when either changes, and begins with
// "ovplayer-<uid>-".
TEST(SingleInstanceName, DependsOnTheProgramFolderAndTheUser)
{
    const QString mine = SingleInstance::NameFor("/opt/ovantis/", 1000);
    EXPECT_EQ(SingleInstance::NameFor("/opt/ovantis/", 1000), mine);
    EXPECT_NE(SingleInstance::NameFor("/opt/ovantis/", 1001), mine);
    EXPECT_NE(SingleInstance::NameFor("/home/me/ovantis/", 1000), mine);
    EXPECT_TRUE(mine.startsWith("ovplayer-1000-"));
}
