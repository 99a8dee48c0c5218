/*
 * Tests that PathSnapshot::Take records a set of file and folder roots, that Unchanged reports
 * whether they still match that record, and that PutBack restores them. Each case of the first
 * test builds a fresh tree, lists it with Listing, takes the snapshot, applies one change and puts
 * it back. It then expects the same listing and Unchanged true again. The second test checks that
 * a link is restored as a link without writing into its target, and that a file above
 * kLargestKeptFile is left as it was changed.
 */
#include "restore/PathSnapshot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace ovantis::tutorial;

namespace {

void Write(const QString& path, const QByteArray& bytes)
{
    // Parents are made first so a nested path such as "/mime/audio/x-qrt.xml" can be written under
    // a root that does not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every path below `folder` with its kind, bytes or link target, and permissions.
QStringList Listing(const QString& folder)
{
    QStringList lines;
    QDirIterator below(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (below.hasNext()) {
        below.next();
        const QFileInfo info = below.fileInfo();
        // The root prefix is cut off, leaving lines such as "/apps/mine.desktop 6xx ...".
        QString line = info.filePath().mid(folder.size());
        // Links are tested first because isDir and reading follow them; otherwise a link and a
        // plain file with the target's bytes would list alike.
        if (info.isSymLink())
            line += " -> " + info.symLinkTarget();
        else if (info.isDir())
            line += "/";
        else {
            QFile file(info.filePath());
            line += " " + QString::number(int(info.permissions()), 16) + " "
                    + (file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : "?");
        }
        lines << line;
    }
    // Sorted because QDirIterator's order is not fixed, so two listings of the same tree compare
    // equal.
    lines.sort();
    return lines;
}

} // namespace

// What a lesson's programs may do below the recorded roots, and each is undone.
TEST(PathSnapshot, PutsBackWhatCameWhatChangedAndWhatWent)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> change;
    };
    const Case cases[] = {
        {"a file added", [](const QString& r) { Write(r + "/apps/new.desktop", "new"); }},
        {"a folder of files added", [](const QString& r) { Write(r + "/mime/audio/x-qrt.xml", "<x/>"); }},
        {"a file changed", [](const QString& r) { Write(r + "/apps/mine.desktop", "changed"); }},
        {"a file removed", [](const QString& r) { QFile::remove(r + "/icons/48/users-own.png"); }},
        {"a folder removed", [](const QString& r) { QDir(r + "/icons").removeRecursively(); }},
        {"a link replaced by a file",
         [](const QString& r) {
             // The link is removed first: opening it for writing would write through it into
             // "dotfiles/mimeapps.list" instead of replacing it.
             QFile::remove(r + "/mimeapps.list");
             Write(r + "/mimeapps.list", "[Default Applications]\n");
         }},
        {"permissions changed", [](const QString& r) { QFile::setPermissions(r + "/apps/mine.desktop", QFile::ReadOwner); }},
        {"the single file root changed", [](const QString& r) { Write(r + "/lone.list", "other"); }},
        {"the single file root removed", [](const QString& r) { QFile::remove(r + "/lone.list"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder per case, so what one case leaves cannot change the next.
        QTemporaryDir home;
        const QString root = home.path();
        Write(root + "/apps/mine.desktop", "[Desktop Entry]\nName=Mine\n");
        Write(root + "/icons/48/users-own.png", "picture");
        // "dotfiles" is not among the recorded roots; it is only the target of the "mimeapps.list"
        // link.
        Write(root + "/dotfiles/mimeapps.list", "[Default Applications]\naudio/midi=vlc.desktop;\n");
        Write(root + "/lone.list", "one");
        ASSERT_TRUE(QFile::link(root + "/dotfiles/mimeapps.list", root + "/mimeapps.list"));
        const QStringList before = Listing(root);
        // "/mime" does not exist at Take, so whatever appears there must be removed by PutBack.
        // The last two roots are single files, one of them a link.
        const PathSnapshot snapshot = PathSnapshot::Take(
            {root + "/apps", root + "/icons", root + "/mime", root + "/mimeapps.list", root + "/lone.list"});
        EXPECT_TRUE(snapshot.Unchanged());
        c.change(root);
        EXPECT_FALSE(snapshot.Unchanged());
        snapshot.PutBack();
        EXPECT_EQ(Listing(root), before);
        EXPECT_TRUE(snapshot.Unchanged());
    }
}

// PutBack puts back the link "/kept/link.list" without touching "/elsewhere/target.list", and
// leaves "big.bin" as it was changed because it was too large to keep.
TEST(PathSnapshot, NeverWritesThroughALinkNorRemovesWhatItCouldNotKeep)
{
    QTemporaryDir home;
    const QString root = home.path();
    Write(root + "/elsewhere/target.list", "outside");
    Write(root + "/kept/big.bin", QByteArray(PathSnapshot::kLargestKeptFile + 1, 'x'));
    ASSERT_TRUE(QFile::link(root + "/elsewhere/target.list", root + "/kept/link.list"));
    const PathSnapshot snapshot = PathSnapshot::Take({root + "/kept"});
    Write(root + "/kept/big.bin", "shrunk");
    QFile::remove(root + "/kept/link.list");
    Write(root + "/kept/link.list", "a file now");
    snapshot.PutBack();
    EXPECT_TRUE(QFileInfo(root + "/kept/link.list").isSymLink());
    QFile target(root + "/elsewhere/target.list");
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), "outside");
    EXPECT_EQ(QFileInfo(root + "/kept/big.bin").size(), 6) << "too large to keep: left as it is";
}
