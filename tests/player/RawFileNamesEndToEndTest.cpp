// The real player with a file whose name is not UTF-8 ("caf\xe9.ogg", as an old archive
// tool writes it in Latin-1): given on the command line, as a folder, and chosen in the
// "Open clip..." picker, it plays (the player's log proves that its position moved).
// Runs under Xvfb with openbox; the names are passed through a shell, byte for byte.
#include "platform/NativeFileName.h"
#include "profile/Profile.h"

#include "GeneratedMedia.h"
#include "RunningPlayer.h"
#include "WaitFor.h"
#include "XDoTool.h"
#include "XWindows.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

#include <cstdio>

using namespace ovantis;
using namespace ovantis::test;

namespace {

bool XDo(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    return xdotool.waitForFinished(10000) && xdotool.exitCode() == 0;
}

class RawFileNamesTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs an X server with a window manager";
        ASSERT_TRUE(MakeWithPipeline(Folder() + "tone.ogg",
                                     "audiotestsrc num-buffers=100 samplesperbuffer=1764 ! audio/x-raw,rate=44100 "
                                     "! audioconvert ! vorbisenc ! oggmux"));
        ASSERT_EQ(std::rename(EncodeFileName(Folder() + "tone.ogg").constData(), Bytes().constData()), 0);
    }
    ~RawFileNamesTest() override
    {
        // The toolkit cannot remove a name it cannot hold.
        std::error_code ignored;
        std::filesystem::remove(Bytes().toStdString(), ignored);
    }
    QString Folder() const { return media_.path() + u'/'; }
    // The clip's name as the file system holds it.
    QByteArray Bytes() const { return EncodeFileName(Folder()) + "caf\xe9.ogg"; }
    // The clip's path as the player holds it, and as it shows it.
    QString Clip() const { return DecodeFileName(Bytes()); }
    QString Shown() const { return ReadableFileName(Clip()); }

    // Starts the player with `arguments`, each taken byte for byte, with ".ogg" among its
    // media types.
    static bool Start(Player& player, const std::vector<QByteArray>& arguments)
    {
        PutProfileString(u"types", u"num", u"1", player.program.Settings());
        PutProfileString(u"types", u"file0", u"ogg", player.program.Settings());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_LOGGING_RULES", "ovantis.playback.info=true");
        environment.insert("QT_QPA_PLATFORM", "xcb");
        // A byte of a name that is not UTF-8 could not go through QProcess's own
        // arguments: the shell makes each argument from its hex digits.
        QString script = QStringLiteral("exec \"$0\"");
        for (const QByteArray& argument : arguments)
            script += QStringLiteral(" \"$(printf '%1')\"").arg(QString::fromLatin1(Escaped(argument)));
        player.process.setProcessEnvironment(environment);
        player.process.setProcessChannelMode(QProcess::MergedChannels);
        player.process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, player.program.Path("ovplayer")});
        return player.process.waitForStarted(5000);
    }
    static QByteArray Escaped(const QByteArray& bytes)
    {
        QByteArray escaped;
        for (const char byte : bytes)
            escaped += "\\" + QByteArray::number(static_cast<unsigned char>(byte), 8).rightJustified(3, '0');
        return escaped;
    }

    QTemporaryDir media_;
};

} // namespace

TEST_F(RawFileNamesTest, AFileOnTheCommandLinePlays)
{
    Player player;
    ASSERT_TRUE(Start(player, {Bytes()}));
    ASSERT_TRUE(player.WaitForPlayed(1)) << player.Reports().join(u'\n').toStdString();
    EXPECT_EQ(player.Played(), QStringList{Shown()});
    EXPECT_GT(player.SoundedAt(Shown()), 0) << "its position moved";
}

TEST_F(RawFileNamesTest, AFolderGivenWithSlashFPlaysIt)
{
    Player player;
    ASSERT_TRUE(Start(player, {"/f", EncodeFileName(Folder())}));
    ASSERT_TRUE(player.WaitForPlayed(1)) << player.Reports().join(u'\n').toStdString();
    EXPECT_EQ(player.Played(), QStringList{QStringLiteral("caf\uFFFD")}) << "titled by its name, shown readably";
}

TEST_F(RawFileNamesTest, TheOpenClipPickerListsItAndItPlays)
{
    Player player;
    PutProfileString(u"save", u"open", Folder(), player.program.Settings());
    ASSERT_TRUE(Start(player, {}));
    const QString pid = QString::number(player.Pid());
    // The splash, which bears the same caption, is gone.
    ASSERT_TRUE(WaitFor([&] { return player.Shows(200, 413) && ViewableWindowsOf(player.Pid()) == 1; }, 15000));
    const QString main = XDoOutput({"search", "--onlyvisible", "--pid", pid, "--name", "^!Ovantis!$"});
    ASSERT_TRUE(XDo({"windowactivate", "--sync", main, "mousemove", "--window", main, "14", "14", "click", "1"}))
        << "the \"Open clip...\" button";
    // The picker, which opens in its folder with its first file chosen, has the focus.
    ASSERT_TRUE(WaitFor([&] { return ViewableWindowsOf(player.Pid()) == 2 && XDoOutput({"getactivewindow"}) != main; }, 10000));
    ASSERT_TRUE(XDo({"key", "Return"})) << "\"Ok\"";
    ASSERT_TRUE(player.WaitForPlayed(1)) << player.Reports().join(u'\n').toStdString();
    EXPECT_EQ(player.Played(), QStringList{QStringLiteral("caf\uFFFD")}) << "the picker handed over the name itself, not as shown";
}
