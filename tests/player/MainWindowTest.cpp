/*
 * Drives the real main window, the volume formulas and the small windows against a MediaComponent
 * whose two sinks are GStreamer fakesinks. A temporary folder holds the settings file and the
 * generated media. The fixture writes the language and the options as, agnc and agnp before the
 * window exists, and builds the window lazily through Window(). A test can therefore change
 * settings or the language first, and can reset the window to imitate a new start. Tests act
 * through public calls, keys, drops and clicks, then read the playlist, its rows, the engine and
 * the settings file.
 */
#include "window/MainWindow.h"
#include "window/PictureButton.h"
#include "window/SmallWindows.h"
#include "window/VolumeFormulas.h"

#include "TrackSlider.h"
#include "media/MediaComponent.h"
#include "profile/Profile.h"
#include "video/VideoWindowForm.h"

#include "GeneratedMedia.h"
#include "WaitFor.h"

#include <QLabel>
#include <QItemSelectionModel>
#include <QListView>
#include <QListWidget>
#include <QMimeData>
#include <QDropEvent>
#include <QApplication>
#include <QUrl>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QCursor>
#include <QTest>

#include <gtest/gtest.h>

using namespace ovantis;
using namespace ovantis::test;

TEST(VolumeFormulas, SliderAndSavedVolume)
{
    const struct {
        int slider;
        double volume;
    } cases[] = {{100, 0}, {50, -1000}, {0, -8000}, {75, -125}, {99, -0.008}};
    for (const auto& c : cases) {
        EXPECT_NEAR(VolumeForSlider(c.slider), c.volume, 1e-9) << c.slider;
        EXPECT_EQ(SliderForSavedVolume(QString::number(c.volume)), c.slider == 99 ? 100 : c.slider) << c.slider;
    }
    EXPECT_EQ(SliderForSavedVolume("5"), 100) << "values above 100 are cut";
    // Empty or unreadable saved text gives slider 0.
    EXPECT_FALSE(SliderForSavedVolume(""));
    EXPECT_FALSE(SliderForSavedVolume("loud"));
    // Balance is 0 at the middle and is not symmetric at the ends: -9616 at 0 against 9615 at 100.
    EXPECT_EQ(BalanceForSlider(50), 0);
    EXPECT_EQ(BalanceForSlider(0), -9616);
    EXPECT_EQ(BalanceForSlider(100), 9615);
}

namespace {

int RowCount(MainWindow& w) { return w.PlaylistView()->model()->rowCount(); }
QString RowText(MainWindow& w, int row) { return w.PlaylistView()->model()->index(row, 0).data().toString(); }

class MainWindowTest : public testing::Test {
protected:
    MainWindowTest()
    {
        PutProfileString(u"main", u"language", u"1", settings);
        PutProfileString(u"options", u"as", u"1", settings);
        PutProfileString(u"options", u"agnc", u"1", settings);
        PutProfileString(u"options", u"agnp", u"1", settings);
    }
    // Built on first use, so a test may set the language or settings before it. After
    // window.reset(), the next call builds a fresh window from the same settings file.
    MainWindow& Window()
    {
        if (!window)
            window = std::make_unique<MainWindow>(media, videoWindow.Logic(), settings, folder.path() + "/", language);
        return *window;
    }

    QTemporaryDir folder;
    QString settings = folder.filePath("ovplayer.ini");
    int language = 1;
    // Both sinks sync to the clock, so clips play at real speed and states such as running or
    // paused can be waited for.
    MediaComponent media{nullptr, {"fakesink sync=true", "fakesink sync=true"}};
    // The form shares the media component, and its logic is what the main window gets as its video
    // window.
    VideoWindowForm videoWindow{media};
    std::unique_ptr<MainWindow> window;
};

} // namespace

TEST_F(MainWindowTest, GeometryAndSliders)
{
    MainWindow& w = Window();
    EXPECT_EQ(w.windowTitle(), "!Ovantis!");
    EXPECT_EQ(w.size(), QSize(200, 413));
    EXPECT_EQ(w.PlaylistView()->geometry(), QRect(8, 64, 185, 214));
    EXPECT_EQ(w.PositionSlider()->geometry(), QRect(0, 288, 193, 25));
    EXPECT_EQ(w.VolumeSlider()->Model().Value(), 100);
    EXPECT_EQ(w.VolumeSlider()->Model().LargeChange(), 5);
    EXPECT_EQ(w.BalanceSlider()->Model().Max(), 100);
}

TEST_F(MainWindowTest, VolumeIsSavedAndRestored)
{
    // Slider 50 is saved as "-1000" under [save] volume and sent to the media at once, checked
    // right after the move.
    Window().VolumeSlider()->Model().SetValue(50);
    EXPECT_EQ(GetProfileString(u"save", u"volume", settings), "-1000");
    EXPECT_EQ(media.Volume(), -1000);
    window.reset();
    EXPECT_EQ(Window().VolumeSlider()->Model().Value(), 50) << "a new start puts the slider back";
    // The balance is saved as the slider value itself, while the media gets the converted figure.
    Window().BalanceSlider()->Model().SetValue(80);
    EXPECT_EQ(GetProfileString(u"save", u"balance", settings), "80");
    EXPECT_EQ(media.Balance(), BalanceForSlider(80));
}

TEST_F(MainWindowTest, TheVideoWindowsVolumeKeysFollowTheSlider)
{
    MainWindow& w = Window();
    w.VolumeSlider()->Model().SetValue(60);
    VideoWindow& video = videoWindow.Logic();
    // The key press only marks a change. The poll that follows makes TakeVolumeChanged report it,
    // and the main window then moves its slider to the video window's volume.
    video.OnPictureKeyPress('+');
    video.PollVideoWindow();
    ASSERT_TRUE(video.TakeVolumeChanged());
    w.MoveVolumeSlider(video.VolumeFromVideo());
    EXPECT_EQ(w.VolumeSlider()->Model().Value(), 65) << "+ in the video window is 5 above the slider, not 5";
}

TEST_F(MainWindowTest, TheAddInsMenu)
{
    // Entries are numbered from 1 by their namee and path keys. Menu index 1 is the second entry,
    // and its backslash path comes back under the folder given to the window, with forward
    // slashes.
    PutProfileString(u"add-ins", u"num", u"3", settings);
    for (int i = 1; i <= 3; ++i) {
        PutProfileString(u"add-ins", QStringLiteral("namee%1").arg(i), QStringLiteral("Add-in %1").arg(i), settings);
        PutProfileString(u"add-ins", QStringLiteral("path%1").arg(i), QStringLiteral("addins\\tool%1").arg(i), settings);
    }
    const QList<QAction*> entries = Window().AddInsMenu()->actions();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[1]->text(), "Add-in 2");
    EXPECT_EQ(Window().AddInProgram(1), folder.path() + "/addins/tool2");
}

TEST_F(MainWindowTest, NoAddInsAndRussianTexts)
{
    // Set before the first Window() call, since the window reads the language when it is built.
    // With no add-ins the menu holds a single placeholder entry.
    language = 2;
    const QList<QAction*> entries = Window().AddInsMenu()->actions();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0]->text(), "(No Add-ins)");
    EXPECT_EQ(Window().VolumeSlider()->toolTip(), "Громкость");
}

TEST_F(MainWindowTest, DroppedFilesAreListedAndPlayed)
{
    ASSERT_TRUE(MakeWav(folder.filePath("one.wav"), 1.0));
    ASSERT_TRUE(MakeWav(folder.filePath("two.wav"), 1.0));
    MainWindow& w = Window();
    w.DropFiles({folder.filePath("one.wav"), folder.filePath("two.wav")});
    // Two rows come before a packet's clips, so the two dropped files are rows 2 and 3.
    ASSERT_EQ(RowCount(w), 4);
    EXPECT_EQ(RowText(w, 2), "   |- " + folder.filePath("one.wav"));
    EXPECT_EQ(w.PlaylistView()->selectionModel()->selectedIndexes().size(), 4) << "every row starts selected";
    EXPECT_EQ(w.Engine().CurrentItem, 1) << "[options] as starts the first item";
    // WaitFor polls until the media reports running; the title box then shows the first file's
    // path.
    EXPECT_TRUE(WaitFor([&] { return media.CurrentState() == kRunning; }));
    EXPECT_EQ(w.TitleBoxText(), folder.filePath("one.wav"));

    // The main window's keys.
    w.MainWindowKey('-');
    // '-' lowers the volume slider by 5 from its start at 100.
    EXPECT_EQ(w.VolumeSlider()->Model().Value(), 95);
    ASSERT_TRUE(WaitFor([&] { return !videoWindow.Logic().GetPosition().isEmpty(); })) << "the timer polls";
    // 'k' stores the current position under the file's path in [pos]; the wait above makes sure
    // the timer has read a position first.
    w.MainWindowKey('k');
    EXPECT_FALSE(GetProfileString(u"pos", folder.filePath("one.wav"), settings).isEmpty());
    // 'P' pauses, 'r' runs again and 's' stops, each checked on the media right after the key.
    w.MainWindowKey('P');
    EXPECT_EQ(media.CurrentState(), kPaused);
    w.MainWindowKey('r');
    EXPECT_EQ(media.CurrentState(), kRunning);
    w.MainWindowKey('s');
    EXPECT_EQ(media.CurrentState(), kStopped);
    w.MainWindowKey('t');
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    w.MainWindowKey('T');
    EXPECT_FALSE(w.windowFlags() & Qt::WindowStaysOnTopHint) << "twice leaves it not top-most";
}

TEST_F(MainWindowTest, OpeningAPacketOrAGroupReplacesThePlaylist)
{
    // Even with as off, opening a packet makes item 1 current.
    PutProfileString(u"options", u"as", u"0", settings);
    WriteFile(folder.filePath("p.OVL"), "[main]\nfiles=2\n[file1]\npath=a.mid\n[file2]\npath=b.mid\n");
    WriteFile(folder.filePath("g.ovg"), "[main]\nfiles=1\n[file1]\npath=p.OVL\ntext=Entry\n");
    // files=none is not a number, so this packet cannot be read and the playlist stays as the
    // group left it.
    WriteFile(folder.filePath("bad.ovl"), "[main]\nfiles=none\n");
    MainWindow& w = Window();
    w.OpenDocument(folder.filePath("p.OVL"));
    ASSERT_EQ(w.ThePlaylist().packetCount(), 1);
    // A packet file without a title of its own gets the window's default title; a group entry's
    // text becomes the title of the packet it opens.
    EXPECT_EQ(w.ThePlaylist().packets[0].title, "!Ovantis! 3.3");
    EXPECT_EQ(RowCount(w), 4);
    EXPECT_EQ(w.Engine().CurrentItem, 1);
    w.OpenDocument(folder.filePath("g.ovg"));
    EXPECT_EQ(w.ThePlaylist().packets[0].title, "Entry");
    w.OpenDocument(folder.filePath("bad.ovl"));
    EXPECT_EQ(w.ThePlaylist().packets[0].title, "Entry") << "a broken packet changes nothing";
    // Plain clips also replace the playlist with one packet, and each clip's text is its file name
    // without the extension.
    w.OpenClips({"/m/x.wav", "/m/y.wav"});
    EXPECT_EQ(w.ThePlaylist().packets[0].clipCount(), 2);
    EXPECT_EQ(w.ThePlaylist().packets[0].clips[1].text, "y");
}

TEST_F(MainWindowTest, DropsFromAFileManagerArriveAsUrls)
{
    PutProfileString(u"options", u"as", u"0", settings);
    MainWindow& w = Window();
    w.show();
    QMimeData data;
    // Two local files surround a URL that is not a file; only the local ones become clips, in
    // their order.
    data.setUrls({QUrl::fromLocalFile("/music/a.mid"), QUrl("https://example.invalid/b.mid"), QUrl::fromLocalFile("/music/c.mid")});
    // The drag-enter must be accepted, or a real drag would never deliver the drop that follows.
    QDragEnterEvent enter(QPoint(50, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &enter);
    EXPECT_TRUE(enter.isAccepted()) << "the window takes file drops";
    QDropEvent drop(QPointF(50, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &drop);
    ASSERT_EQ(w.ThePlaylist().packetCount(), 1);
    ASSERT_EQ(w.ThePlaylist().packets[0].clipCount(), 2) << "only local files";
    EXPECT_EQ(w.ThePlaylist().packets[0].clips[1].path, "/music/c.mid");
    EXPECT_EQ(w.Engine().CurrentItem, 0) << "nothing starts without [options] as";
}

TEST_F(MainWindowTest, CloseWithNcKeepsTheProgramRunningEmpty)
{
    // With nc set, closing hides the window and empties the playlist, the time label and the
    // command-line flag.
    PutProfileString(u"options", u"nc", u"1", settings);
    MainWindow& w = Window();
    w.show();
    // A missing file is enough here, since only rows are needed before the close.
    w.DropFiles({"/nowhere/a.wav"});
    ASSERT_GT(RowCount(w), 0);
    w.CloseButton();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(RowCount(w), 0);
    EXPECT_EQ(w.ThePlaylist().packetCount(), 0);
    EXPECT_EQ(w.TimeLabelText(), "000000,000");
    EXPECT_FALSE(w.Engine().OpenedFromCommandLine);
}

TEST_F(MainWindowTest, TheQueueOpensFilesAndShowsTheWindowWithNc)
{
    PutProfileString(u"options", u"nc", u"1", settings);
    // Two command lines are already waiting in the [ftl] queue. Opening the queue takes both into
    // one packet, shows the hidden window and resets num to 0.
    PutProfileString(u"ftl", u"num", u"2", settings);
    PutProfileString(u"ftl", u"1", u"/m/a.mid", settings);
    PutProfileString(u"ftl", u"2", u"/m/b.mid", settings);
    MainWindow& w = Window();
    w.OpenHandOverQueue();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.Engine().OpenedFromCommandLine);
    ASSERT_EQ(w.ThePlaylist().packetCount(), 1);
    EXPECT_EQ(w.ThePlaylist().packets[0].clipCount(), 2);
    EXPECT_EQ(GetProfileString(u"ftl", u"num", settings), "0");
}

TEST(SmallWindows, LanguageWindowStoresTheChoice)
{
    QTemporaryDir folder;
    const QString settings = folder.filePath("ovplayer.ini");
    {
        LanguageWindow choose(settings);
        EXPECT_EQ(choose.windowTitle(), "Select language");
        choose.NextButton()->click();
        EXPECT_EQ(GetProfileString(u"main", u"language", settings), "1") << "English when nothing changes";
    }
    LanguageWindow choose(settings);
    // Choosing an option switches the window's own texts at once, before anything is stored; Next
    // then stores "2".
    choose.RussianOption()->click();
    EXPECT_EQ(choose.windowTitle(), "Выберите язык");
    EXPECT_EQ(choose.NextButton()->text(), "Далее...");
    choose.EnglishOption()->click();
    EXPECT_EQ(choose.NextButton()->text(), "Next...");
    choose.RussianOption()->click();
    choose.NextButton()->click();
    EXPECT_EQ(GetProfileString(u"main", u"language", settings), "2");
}

TEST(SmallWindows, AboutInBothLanguagesAndTheBookmarkIndicator)
{
    // Every language except 2, including 0 and the unknown 7, shows English texts and the English
    // picture.
    for (const int language : {1, 0, 7}) {
        AboutWindow about(language);
        EXPECT_EQ(about.windowTitle(), "About author");
        EXPECT_FALSE(about.EnglishPicture()->isHidden());
    }
    AboutWindow russian(2);
    EXPECT_EQ(russian.windowTitle(), "Об авторе");
    EXPECT_TRUE(russian.EnglishPicture()->isHidden());

    BookmarkIndicator indicator;
    // Flash shows a 32 by 32 indicator at the origin.
    indicator.Flash();
    EXPECT_TRUE(indicator.isVisible());
    EXPECT_EQ(indicator.geometry(), QRect(0, 0, 32, 32));
    // The 600 ms here plus the 700 ms bound below check that the indicator hides about a second
    // after the first flash.
    RunEvents(600);
    indicator.Flash(); // a second bookmark within the second does not prolong it
    EXPECT_TRUE(WaitFor([&] { return !indicator.isVisible(); }, 700));
}

TEST_F(MainWindowTest, MenusOfThePictureButtonsOpenAtThePointer)
{
    MainWindow& w = Window();
    w.show();
    const struct {
        QPoint button; // inside the New, Tools and Help buttons
        QMenu* menu;
    } cases[] = {{{70, 10}, w.CreateMenu()}, {{98, 10}, w.ToolsMenu()}, {{126, 10}, w.HelpMenu()}};
    for (const auto& c : cases) {
        auto* button = qobject_cast<PictureButton*>(w.childAt(c.button));
        ASSERT_NE(button, nullptr);
        const QPoint pointer = w.mapToGlobal(c.button);
        // The cursor is moved to the click point first, because the menu opens at the pointer
        // rather than at the button.
        QCursor::setPos(pointer);
        // Emitting clicked directly avoids the need for a real mouse press.
        emit button->clicked();
        ASSERT_TRUE(c.menu->isVisible());
        EXPECT_EQ(c.menu->pos(), pointer) << "the first item lies just right of and below the click";
        c.menu->hide();
    }
}

TEST_F(MainWindowTest, SpaceAndFindSelectRowsForPlaying)
{
    MainWindow& w = Window();
    // The packet is pushed straight into the playlist, and ShowPlaylist rebuilds the rows: alpha
    // becomes row 2 and beta row 3.
    w.ThePlaylist().packets.push_back(Packet{"Songs", {}, false, {}, "/m/", {Clip{{}, "alpha", "a.mid"}, Clip{{}, "beta", "b.mid"}}});
    w.ShowPlaylist();
    QListView* list = w.PlaylistView();
    QItemSelectionModel* selection = list->selectionModel();
    list->setFocus();
    // Makes row 2 current without selecting it, so Space acts on that row alone; each press
    // toggles its selected flag.
    selection->setCurrentIndex(list->model()->index(2, 0), QItemSelectionModel::NoUpdate);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_FALSE(w.Rows().Rows()[2].selected) << "Space takes the clip out of automatic playing";
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_TRUE(w.Rows().Rows()[2].selected);

    // Deselecting through the view's selection model also clears the row's flag. Find with Return
    // must then select beta's row in both places.
    selection->select(list->model()->index(3, 0), QItemSelectionModel::Deselect);
    ASSERT_FALSE(w.Rows().Rows()[3].selected);
    w.FindBox()->setText("beta");
    QTest::keyClick(w.FindBox(), Qt::Key_Return);
    EXPECT_TRUE(selection->isRowSelected(3));
    EXPECT_TRUE(w.Rows().Rows()[3].selected) << "what looks selected plays";
}

TEST_F(MainWindowTest, AboutComesToTheFrontInsteadOfOpeningAgain)
{
    MainWindow& w = Window();
    // About is the last Help menu action; triggering it twice must still leave a single
    // AboutWindow child.
    QAction* about = w.HelpMenu()->actions().last();
    about->trigger();
    about->trigger();
    EXPECT_EQ(w.findChildren<AboutWindow*>().size(), 1);
}

TEST_F(MainWindowTest, TheLargestPlaylistShowsSelectedAndFindsItsLastRow)
{
    MainWindow& w = Window();
    Packet packet{"Largest", {}, false, {}, "/m/", {}};
    // 32767 clips, which with the two rows before them makes 32769 rows, the last being row 32768.
    for (int i = 1; i <= 32767; ++i)
        packet.clips.push_back(Clip{{}, QStringLiteral("Clip number %1").arg(i), QStringLiteral("%1.mid").arg(i)});
    w.ThePlaylist().packets.push_back(packet);
    w.ShowPlaylist();
    QListView* list = w.PlaylistView();
    ASSERT_EQ(RowCount(w), 32769);
    EXPECT_EQ(RowText(w, 32768), "   |- Clip number 32767");
    EXPECT_EQ(list->selectionModel()->selectedIndexes().size(), 32769) << "every row starts selected";
    EXPECT_EQ(list->currentIndex().row(), -1);

    // The rows are as high as a plain list's, which the tutorial measures to click on them.
    QListWidget measure;
    measure.addItem(QStringLiteral("1.mid"));
    measure.ensurePolished();
    EXPECT_EQ(list->sizeHintForRow(32768), measure.sizeHintForRow(0));
    EXPECT_EQ(list->frameWidth(), measure.frameWidth());

    // The lower-case text still finds "Clip number 32767". The hit becomes current in both the
    // view and Rows, and is scrolled into view.
    w.FindBox()->setText("clip number 32767");
    QTest::keyClick(w.FindBox(), Qt::Key_Return);
    EXPECT_EQ(list->currentIndex().row(), 32768);
    EXPECT_EQ(w.Rows().CurrentRow(), 32768);
    EXPECT_TRUE(list->viewport()->rect().intersects(list->visualRect(list->currentIndex()))) << "scrolled into sight";

    // A click on a row toggles it for playing, as in any list of the window.
    w.show();
    // The window is shown so the row has a real place on screen; two clicks at its centre toggle
    // it off and then on again.
    const QRect last = list->visualRect(list->currentIndex());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, last.center());
    EXPECT_FALSE(w.Rows().Rows()[32768].selected);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, last.center());
    EXPECT_TRUE(w.Rows().Rows()[32768].selected);
}
