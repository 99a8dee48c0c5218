// The two windows off screen: geometry, texts of both languages, the folder shown, the
// messages and the conversion they start.
#include "ConverterFiles.h"

#include "conversion/ConverterSession.h"
#include "pickers/FileList.h"
#include "pickers/FolderTree.h"
#include "profile/Profile.h"
#include "windows/ConverterSourceWindow.h"
#include "windows/ConverterTargetWindow.h"
#include "windows/MessagePort.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QProgressBar>
#include <QPushButton>

#include "WaitFor.h"

#include <gtest/gtest.h>

using namespace ovantis;
using namespace ovantis::converter;
using namespace ovantis::test;

namespace {

// Answers the message boxes and keeps what they said.
class RecordedMessages : public MessagePort {
public:
    // Each message is kept with its kind as a prefix. Inform and AskYesNo call back at once, so
    // the windows go on without a real box, and a question is answered with `answer`.
    void Warn(const QString& text) override { said << "warning: " + text; }
    void Inform(const QString& text, std::function<void()> closed) override
    {
        said << "information: " + text;
        closed();
    }
    void AskYesNo(const QString& text, std::function<void(bool)> answered) override
    {
        said << "question: " + text;
        answered(answer);
    }
    QStringList said;
    // False means no renaming unless a test sets it.
    bool answer = false;
};

class ConverterWindowsTest : public testing::Test {
protected:
    // The work folder holds a packet with two clips, a list with a URL, a broken sheet, a text
    // file and a UTF-8 list. The English language and that folder are written to the settings
    // before any session is built.
    ConverterWindowsTest()
    {
        folder.Write("work/1/1.mid", "one");
        folder.Write("work/1/2.mid", "two");
        folder.Write("work/songs.ovl", PacketBytes({"1\\1.mid{}Morning", "1\\2.mid{}Evening"}));
        folder.Write("work/radio.m3u", "#EXTM3U\n#EXTINF:-1,Radio\nhttp://radio/x\n");
        folder.Write("work/bad.cue", "FILE \"../x.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:60:00\n");
        folder.Write("work/notes.txt", "");
        folder.Write("work/utf8.m3u8", "#EXTM3U\n#EXTINF:-1,Песня\nпесня.ogg\n");
        SetLanguage("1");
        PutProfileString(u"save", u"open", folder.Path("work"), settings);
    }
    void SetLanguage(const char* language) { PutProfileString(u"main", u"language", QString::fromLatin1(language), settings); }
    // Selects the row with that name; an unknown name gives row -1, leaving nothing chosen.
    static void Choose(ConverterWindow& window, const QString& name)
    {
        const QStringList names = window.Files()->Names();
        window.Files()->setCurrentRow(int(names.indexOf(name)));
    }

    ConverterFolder folder;
    // Each ConverterSession is built after the settings it should see are written.
    QString settings = folder.Path("ovplayer.ini");
    RecordedMessages messages;
};

} // namespace

TEST_F(ConverterWindowsTest, BothWindowsHaveTheirDesignedPlacesAndTexts)
{
    const struct {
        const char* language;
        const char* sourcePrompt;
        const char* targetPrompt;
        const char* next;
        const char* cancel;
    } cases[] = {
        {"1", "Please select file which one do you want to export...", "Please select enter file name...", "Next...", "Cancel"},
        {"2", "Пожалуйста выберите файл, который вы хототе экспортировать...", "Пожалуйста укажите имя файла...", "Далее...",
         "Отмена"},
        {"2.7", "Пожалуйста выберите файл, который вы хототе экспортировать...", "Пожалуйста укажите имя файла...",
         "Далее...", "Отмена"},
    };
    // Language "2.7" is expected to show the same Russian texts as "2".
    for (const auto& c : cases) {
        SetLanguage(c.language);
        ConverterSession session(settings);
        ConverterSourceWindow source(session, messages);
        EXPECT_EQ(source.windowTitle(), "Converter");
        EXPECT_EQ(source.size(), QSize(356, 213));
        EXPECT_EQ(source.Prompt()->text(), QString::fromUtf8(c.sourcePrompt));
        EXPECT_EQ(source.Prompt()->geometry(), QRect(8, 0, 345, 25));
        // The prompt's text fits the label's width.
        EXPECT_LE(source.Prompt()->fontMetrics().horizontalAdvance(source.Prompt()->text()), source.Prompt()->width())
            << "the prompt stays on the line above the tree";
        EXPECT_EQ(source.FolderTreeView()->geometry(), QRect(8, 16, 185, 196));
        EXPECT_EQ(source.Files()->geometry(), QRect(200, 16, 153, 162));
        EXPECT_EQ(source.GoOnButton()->text(), QString::fromUtf8(c.next));
        EXPECT_EQ(source.GoOnButton()->geometry(), QRect(200, 184, 73, 25));
        EXPECT_EQ(source.CancelButton()->text(), QString::fromUtf8(c.cancel));
        EXPECT_EQ(source.CancelButton()->geometry(), QRect(280, 184, 73, 25));

        ConverterTargetWindow target(session, messages);
        EXPECT_EQ(target.windowTitle(), "Converter");
        EXPECT_EQ(target.size(), QSize(356, 213));
        EXPECT_EQ(target.Prompt()->text(), QString::fromUtf8(c.targetPrompt));
        EXPECT_EQ(target.Files()->geometry(), QRect(200, 16, 153, 136));
        EXPECT_EQ(target.NameBox()->geometry(), QRect(224, 160, 129, 19));
        EXPECT_EQ(target.NameBox()->text(), "filename");
        EXPECT_EQ(target.GoOnButton()->text(), "Ok");
        EXPECT_EQ(target.CancelButton()->text(), QString::fromUtf8(c.cancel));
    }
}

TEST_F(ConverterWindowsTest, TheSourceListShowsTheRememberedFolder)
{
    ConverterSession session(settings);
    ConverterSourceWindow source(session, messages);
    EXPECT_EQ(source.Files()->Path(), folder.Path("work"));
    // Sorted by name; notes.txt and the subfolder 1 are not listed.
    EXPECT_EQ(source.Files()->Names(), QStringList({"bad.cue", "radio.m3u", "songs.ovl", "utf8.m3u8"}));
    EXPECT_EQ(source.Files()->currentRow(), -1) << "nothing is chosen for the user";

    PutProfileString(u"save", u"open", folder.Path("gone"), settings);
    ConverterSession missing(settings);
    ConverterSourceWindow opensAnyway(missing, messages);
    // A remembered folder that no longer exists still gives a window, with an empty list.
    EXPECT_EQ(opensAnyway.Files()->count(), 0);
}

TEST_F(ConverterWindowsTest, NextWithoutAFileAsksForOneAndStays)
{
    SetLanguage("2");
    ConverterSession session(settings);
    ConverterSourceWindow source(session, messages);
    source.show();
    // Next with nothing chosen warns in Russian and leaves the window open; Cancel then rejects
    // it.
    source.GoOnButton()->click();
    EXPECT_EQ(messages.said, QStringList({"warning: Пожалуйста, сначала укажите файл."}));
    EXPECT_TRUE(source.isVisible());
    source.CancelButton()->click();
    EXPECT_EQ(source.result(), QDialog::Rejected);
}

TEST_F(ConverterWindowsTest, AHostileSheetIsRefusedInTheSourceWindow)
{
    ConverterSession session(settings);
    ConverterSourceWindow source(session, messages);
    source.show();
    Choose(source, "bad.cue");
    // The sheet is parsed on Next, so a broken one is refused before any target window opens.
    source.GoOnButton()->click();
    EXPECT_EQ(messages.said, QStringList({"warning: Line 3: A track time of the CUE sheet is missing, broken or out of order."}));
    EXPECT_TRUE(source.isVisible());
}

TEST_F(ConverterWindowsTest, ExportingAPacketWithRenaming)
{
    ConverterSession session(settings);
    {
        ConverterSourceWindow source(session, messages);
        source.show();
        Choose(source, "songs.ovl");
        messages.answer = true;
        source.GoOnButton()->click();
        EXPECT_EQ(source.result(), QDialog::Accepted);
    }
    EXPECT_EQ(messages.said, QStringList({"question: The list keeps the title of every clip. Rename the clip files after their "
                                          "titles as well?"}));
    // A packet source leads to a list target.
    EXPECT_EQ(session.TargetPattern(), "*.m3u");

    folder.Write("work/old list.m3u", "old");
    ConverterTargetWindow target(session, messages);
    target.show();
    // Only *.m3u files are listed, so utf8.m3u8 is not.
    EXPECT_EQ(target.Files()->Names(), QStringList({"old list.m3u", "radio.m3u"}));
    // Clicking a listed file puts its name without its last four characters into the name box.
    emit target.Files()->itemClicked(target.Files()->item(0));
    EXPECT_EQ(target.NameBox()->text(), "old list");
    target.NameBox()->setText("evening");
    target.GoOnButton()->click();
    // The conversion runs after the click returns, and Go on stays disabled until it ends.
    EXPECT_TRUE(target.Converting());
    EXPECT_FALSE(target.GoOnButton()->isEnabled()) << "one conversion at a time";
    EXPECT_TRUE(target.Progress()->isVisible());
    ASSERT_TRUE(WaitFor([&] { return !target.Converting(); }));
    EXPECT_EQ(target.result(), QDialog::Accepted);
    EXPECT_EQ(messages.said.last(), "information: Wrote " + folder.Path("work/evening.m3u") + ": 2 clips, 2 clip files renamed.");
    EXPECT_EQ(folder.Read("work/evening.m3u"), "#EXTM3U\r\n#EXTINF:-1,Morning\r\n1\\Morning\r\n#EXTINF:-1,Evening\r\n1\\Evening\r\n");
    EXPECT_EQ(folder.Read("work/1/Morning"), "one");
    // The remembered folder is unchanged.
    EXPECT_EQ(GetProfileString(u"save", u"open", settings), folder.Path("work")) << "the converter stores nothing";
}

TEST_F(ConverterWindowsTest, ImportingAListAfterTheNoteOnTitles)
{
    ConverterSession session(settings);
    ConverterSourceWindow source(session, messages);
    Choose(source, "radio.m3u");
    source.GoOnButton()->click();
    // Importing a list first shows the note on titles; the target then lists only .ovl files.
    EXPECT_EQ(messages.said, QStringList({"information: Each clip keeps the title that the list gives it; a clip without one "
                                          "is titled by its file's path. You can change the titles in the packet editor."}));
    ConverterTargetWindow target(session, messages);
    EXPECT_EQ(target.Files()->Names(), QStringList({"songs.ovl"}));
    target.show();
    // An empty name box gives the same warning as no file, and the window stays open.
    target.NameBox()->clear();
    target.GoOnButton()->click();
    EXPECT_EQ(messages.said.last(), "warning: Please, select file first.");
    EXPECT_TRUE(target.isVisible());
    target.NameBox()->setText("radio");
    target.GoOnButton()->click();
    ASSERT_TRUE(WaitFor([&] { return !target.Converting(); }));
    // A successful conversion hides the window.
    EXPECT_FALSE(target.isVisible());
    // The clip's title comes from the #EXTINF line.
    EXPECT_EQ(GetProfileString(u"file1", u"text", folder.Path("work/radio.ovl")), "Radio");
}

// The done message uses singular forms in both languages and names the full path of
// work/<name>.ovl.
TEST_F(ConverterWindowsTest, TheDoneMessageCountsWhatWasWrittenAsTheCommandLineDoes)
{
    folder.Write("work/take.cue", "FILE \"take.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    const struct {
        const char* language;
        const char* source;
        const char* target;
        const char* said;
    } cases[] = {
        {"1", "radio.m3u", "radio", "information: Wrote %1: 1 clip."},
        {"2", "radio.m3u", "radio", "information: Записан файл %1: 1 клип."},
        {"1", "take.cue", "take", "information: Wrote %1: 1 part or clip."},
        {"2", "take.cue", "take", "information: Записан файл %1: 1 часть или клип."},
    };
    for (const auto& c : cases) {
        SetLanguage(c.language);
        ConverterSession session(settings);
        ConverterSourceWindow source(session, messages);
        Choose(source, c.source);
        source.GoOnButton()->click();
        ConverterTargetWindow target(session, messages);
        target.show();
        target.NameBox()->setText(c.target);
        target.GoOnButton()->click();
        ASSERT_TRUE(WaitFor([&] { return !target.Converting(); })) << c.source;
        EXPECT_EQ(messages.said.last(), QString::fromUtf8(c.said).arg(folder.Path("work/") + c.target + ".ovl")) << c.source;
    }
}

TEST_F(ConverterWindowsTest, ABrakePacketGoesToASheetAndAFailedWriteKeepsTheWindowOpen)
{
    // A brake packet with one brake at 1 s, which is 00:01:00 in a sheet.
    folder.Write("work/parts.ovl", "[main]\nfiles=1\nfile=long.wav\nbrakes=1\n[file1]\npath=long.wav\ntext=long.wav\n"
                                   "[brake1]\ntime=000001.00\ntext=First\n");
    ConverterSession session(settings);
    ConverterSourceWindow source(session, messages);
    Choose(source, "parts.ovl");
    source.GoOnButton()->click();
    EXPECT_TRUE(messages.said.isEmpty()) << "no rename question for a brake packet";
    EXPECT_EQ(session.TargetPattern(), "*.cue");
    // A folder named blocked.cue makes writing that target fail.
    QDir().mkpath(folder.Path("work/blocked.cue"));
    ConverterTargetWindow target(session, messages);
    target.show();
    target.NameBox()->setText("blocked");
    target.GoOnButton()->click();
    ASSERT_TRUE(WaitFor([&] { return !target.Converting(); }));
    // A failed write warns, keeps the window open and enables Go on again for a second try.
    EXPECT_EQ(messages.said, QStringList({"warning: The file cannot be written."}));
    EXPECT_TRUE(target.isVisible());
    EXPECT_TRUE(target.GoOnButton()->isEnabled());
    target.NameBox()->setText("parts");
    target.GoOnButton()->click();
    ASSERT_TRUE(WaitFor([&] { return !target.Converting(); }));
    EXPECT_TRUE(folder.Read("work/parts.cue").contains("INDEX 01 00:01:00"));
}

// 5000 clip files are renamed, enough for the conversion to span many event-loop turns.
TEST_F(ConverterWindowsTest, TheWindowStaysResponsiveAndShowsProgressWhileThousandsOfFilesAreRenamed)
{
    QStringList clips;
    for (int i = 1; i <= 5000; ++i) {
        folder.Write(QStringLiteral("work/many/%1.mid").arg(i), "");
        clips << QStringLiteral("many/%1.mid{}Title %1").arg(i);
    }
    folder.Write("work/many.ovl", PacketBytes(clips));
    ConverterSession session(settings);
    ConverterSourceWindow source(session, messages);
    Choose(source, "many.ovl");
    messages.answer = true;
    source.GoOnButton()->click();
    ConverterTargetWindow target(session, messages);
    target.show();
    target.NameBox()->setText("many");
    QList<int> values;
    QObject::connect(target.Progress(), &QProgressBar::valueChanged, [&](int value) { values << value; });
    int ticks = 0;
    QTimer tick;
    // The 1 ms timer counts ticks only while a conversion runs, which shows the event loop kept
    // turning.
    QObject::connect(&tick, &QTimer::timeout, [&] { ticks += target.Converting(); });
    tick.start(1);
    target.GoOnButton()->click();
    // reject() during the conversion must not close the window.
    target.reject();
    EXPECT_TRUE(target.isVisible()) << "closing waits for the end of the conversion";
    ASSERT_TRUE(WaitFor([&] { return !target.Converting(); }, 60000));
    EXPECT_GT(ticks, 0) << "the window's events went on during the conversion";
    ASSERT_FALSE(values.isEmpty());
    // The progress bar's last value equals the clip count.
    EXPECT_EQ(values.last(), 5000);
    EXPECT_EQ(messages.said.last(), "information: Wrote " + folder.Path("work/many.m3u") + ": 5000 clips, 5000 clip files renamed.");
    EXPECT_EQ(folder.Read("work/many/Title 5000"), "");
    EXPECT_TRUE(folder.Exists("work/many/Title 5000"));
}

TEST(ConverterSessionTest, TheNameBoxCutsTheLastFourCharacters)
{
    const struct {
        const char* listed;
        const char* name;
    } cases[] = {{"mix.m3u", "mix"}, {"a.b.ovl", "a.b"}, {"long.flac", "long."}, {"abc", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(ConverterSession::NameOfListedFile(c.listed), c.name) << c.listed;
}
