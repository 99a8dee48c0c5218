/*
 * Tests for TutorialSession and TutorialWindow, driven through RecordingInput and FakeDesktop,
 * with the settings file kept in a temporary folder that serves as the program folder. Each test
 * checks what the session leaves behind: the [save] open folder while a lesson is loaded, which
 * players FakeDesktop was asked to start, and the settings file after Unload. The window tests
 * build a TutorialWindow over the fixture's session and inspect its captions, list rows and step
 * timer. Two free-standing tests cover the virtual key to keysym table and a settings file kept
 * outside the program folder.
 */
#include "FakePorts.h"

#include "steps/TutorialSession.h"
#include "window/TutorialWindow.h"
#include "x11/XTestInput.h"

#include "profile/Profile.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <X11/keysym.h>

#include <gtest/gtest.h>

using namespace ovantis;
using namespace ovantis::tutorial;
using namespace ovantis::tutorial::test;

namespace {

class TutorialSessionTest : public testing::Test {
protected:
    // Member initialisers run before this body, so the session already exists when these values
    // are written; they only take effect because the session reads the settings later, as in Load
    // or when a window is built.
    TutorialSessionTest()
    {
        PutProfileString(u"save", u"open", u"/home/user/music/", settings);
        PutProfileString(u"main", u"language", u"1", settings);
    }

    QTemporaryDir folder;
    // Ends with a slash, because this exact string is what Load writes to [save] open.
    QString programFolder = folder.path() + "/";
    QString settings = programFolder + "ovplayer.ini";
    RecordingInput input;
    FakeDesktop desktop;
    // Declared last so that the folders, input and desktop it takes are built before it.
    TutorialSession session{input, desktop, ControlMetrics{}, programFolder, settings};
};

} // namespace

TEST_F(TutorialSessionTest, ThePickersListTheProgramFolderWhileTheTutorialIsOpen)
{
    // Load puts the program folder into [save] open and keeps the user's folder, which Unload
    // writes back.
    session.Load();
    EXPECT_EQ(GetProfileString(u"save", u"open", settings), programFolder);
    EXPECT_EQ(session.SavedOpenFolder(), QStringLiteral("/home/user/music/"));
    session.Unload();
    EXPECT_EQ(GetProfileString(u"save", u"open", settings), QStringLiteral("/home/user/music/"));
    EXPECT_TRUE(desktop.started.isEmpty()); // no player was running
}

TEST_F(TutorialSessionTest, ARunningPlayerIsPutInPlaceAndBroughtBackAtTheEnd)
{
    // With a player running, Load moves its main window once, and Unload starts it again with an
    // empty argument.
    desktop.playerRunning = true;
    session.Load();
    EXPECT_EQ(desktop.mainWindowPlacements, 1);
    EXPECT_TRUE(session.PlayerWasRunning());
    session.Unload();
    EXPECT_EQ(desktop.started, QStringList{""});
}

TEST_F(TutorialSessionTest, StartNeedsALessonAndStartsThePlayerWithTheMainWindowLessonsTunes)
{
    session.Load();
    // -1 is the no-lesson case: Start refuses it and starts nothing.
    EXPECT_FALSE(session.Start(-1));
    EXPECT_TRUE(desktop.started.isEmpty());
    EXPECT_TRUE(session.Start(0));
    // While this process counts as running, the next tick starts 1.mid; once running is cleared,
    // the following tick goes on to 2.mid.
    desktop.running.insert(desktop.lastProcess + 2); // 1.mid's player hands over
    EXPECT_TRUE(session.Tick(0));
    EXPECT_EQ(desktop.started, (QStringList{"", "1.mid"}));
    desktop.running.clear();
    EXPECT_TRUE(session.Tick(0));
    EXPECT_EQ(desktop.started, (QStringList{"", "1.mid", "2.mid"})) << "2.mid is listed after 1.mid";
    desktop.started.clear();
    // Lesson 4 starts only the player, with no tune after it.
    EXPECT_TRUE(session.Start(4));
    EXPECT_TRUE(session.Tick(4));
    EXPECT_EQ(desktop.started, QStringList{""});
}

TEST_F(TutorialSessionTest, TheWindowShowsTheLanguageOfTheSettings)
{
    // Overrides the fixture's language before the window reads it. The title and the "Disc Maker"
    // row stay the same in both languages.
    PutProfileString(u"main", u"language", u"2", settings);
    TutorialWindow window(session);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tutorial"));
    // The window's size is fixed and does not depend on the language.
    EXPECT_EQ(window.size(), QSize(326, 115));
    EXPECT_EQ(window.StartCaption(), QStringLiteral("Начать"));
    EXPECT_EQ(window.ListText(1), QStringLiteral("Открытие файлов"));
    EXPECT_EQ(window.ListText(5), QStringLiteral("Disc Maker"));
}

TEST_F(TutorialSessionTest, StartWithoutASelectedLessonLeavesTheTimerOff)
{
    TutorialWindow window(session);
    // No row is selected when the window opens.
    EXPECT_EQ(window.SelectedLesson(), -1);
    window.OnStartClicked();
    EXPECT_FALSE(window.StepTimerRunning());
    window.SelectLesson(2);
    window.OnStartClicked();
    EXPECT_TRUE(window.StepTimerRunning());
    window.close(); // closing stops the lesson and gives the folder back
    EXPECT_FALSE(window.StepTimerRunning());
    EXPECT_EQ(GetProfileString(u"save", u"open", settings), QStringLiteral("/home/user/music/"));
}

// Unload must restore the exact bytes written here: the CRLF line ends, the comment line, the
// missing [save] section, and no [types] key left from the lesson.
TEST_F(TutorialSessionTest, ExitGivesTheSettingsBackByteForByte)
{
    // No [save] open before: the key the tutorial wrote goes again.
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray before = "; the user's note\r\n[main]\r\nlanguage=1\r\n";
    file.write(before);
    file.close();
    session.Load();
    EXPECT_EQ(GetProfileString(u"save", u"open", settings), programFolder);
    EXPECT_TRUE(session.Start(4));
    // Forty ticks carry lesson 4 forward before the settings change under it.
    for (int tick = 0; tick < 40; ++tick)
        session.Tick(4);
    PutProfileString(u"types", u"file9", u"QRT", settings); // what the lesson's programs wrote
    session.Unload();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(TutorialSessionTest, TheListShowsItsSixRowsWholeAndTheInformationFits)
{
    for (const char* language : {"1", "2"}) {
        SCOPED_TRACE(language);
        PutProfileString(u"main", u"language", QString::fromLatin1(language), settings);
        // A fresh session for each language, so that it reads the language just written.
        TutorialSession languageSession{input, desktop, ControlMetrics{}, programFolder, settings};
        TutorialWindow window(languageSession);
        window.show();
        const auto* list = window.findChild<QListWidget*>();
        ASSERT_TRUE(list);
        ASSERT_EQ(list->count(), 6);
        // All six rows must fit without scrolling. Each row rectangle lies inside the viewport and
        // is tall and wide enough for its text.
        EXPECT_FALSE(list->verticalScrollBar()->isVisible());
        const QFontMetrics metrics(list->font());
        for (int row = 0; row < list->count(); ++row) {
            const QRect place = list->visualItemRect(list->item(row));
            EXPECT_TRUE(list->viewport()->rect().contains(place)) << row;
            EXPECT_LE(metrics.height(), place.height()) << row;
            EXPECT_LT(metrics.horizontalAdvance(list->item(row)->text()), place.width()) << row;
        }
        // The information text wrapped within its label, and the label above the buttons.
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            if (!label->wordWrap())
                continue;
            // A 10000-pixel height leaves only the label's width to limit the text, so the height
            // returned is what the wrapped text needs.
            const QRect needed = QFontMetrics(label->font()).boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap,
                                                                          label->text());
            EXPECT_LE(needed.height(), label->height());
            for (const QPushButton* button : window.findChildren<QPushButton*>())
                EXPECT_LE(label->geometry().bottom(), button->geometry().top());
        }
    }
}

// Upper-case letters, digits, space, 13 (Return) and 35 (End) have keysyms; lower-case 'm' and 0
// give nullopt.
TEST(VirtualKeys, MapToTheKeysymsOfTheirKeys)
{
    EXPECT_EQ(KeysymOfVirtualKey('M'), XK_M);
    EXPECT_EQ(KeysymOfVirtualKey('0'), XK_0);
    EXPECT_EQ(KeysymOfVirtualKey(' '), XK_space);
    EXPECT_EQ(KeysymOfVirtualKey(13), XK_Return);
    EXPECT_EQ(KeysymOfVirtualKey(35), XK_End);
    EXPECT_EQ(KeysymOfVirtualKey('m'), std::nullopt);
    EXPECT_EQ(KeysymOfVirtualKey(0), std::nullopt);
}

TEST(TutorialSessionFolders, TheDiscLessonBuildsBesideTheSettings)
{
    // A program folder that is not writable keeps the settings in the user's folder; the
    // lesson's disc goes there too.
    QTemporaryDir program, user;
    RecordingInput input;
    FakeDesktop desktop;
    // The main window gets a known rectangle before lesson 5 runs.
    desktop.windows[Place::MainWindow] = QRect(3, 52, 200, 413);
    TutorialSession session(input, desktop, ControlMetrics{}, program.path() + "/", user.path() + "/ovplayer.ini");
    session.Load();
    for (int step = 1; step <= 35; ++step)
        session.Tick(5);
    EXPECT_TRUE(QDir(user.path() + "/temp").exists());
    EXPECT_FALSE(QDir(program.path() + "/temp").exists());
    // Unload is never called, so the user's settings still hold the program folder in [save] open.
    EXPECT_EQ(GetProfileString(u"save", u"open", user.path() + "/ovplayer.ini"), program.path() + "/");
}
