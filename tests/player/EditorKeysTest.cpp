// The editors driven as a user drives them, with keys and clicks 50 ms apart, and with
// folders and files that fight back: each case ends by reading the written file back.
#include "editors/EditorResult.h"
#include "editors/GroupEditorWindow.h"
#include "editors/PacketEditorWindow.h"
#include "window/MainWindow.h"

#include "media/MediaComponent.h"
#include "pickers/FileList.h"
#include "pickers/FolderTree.h"
#include "pickers/Pickers.h"
#include "playlist/PlaylistFiles.h"
#include "profile/Profile.h"
#include "video/VideoWindowForm.h"

#include "GeneratedMedia.h"
#include "WaitFor.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/mount.h>
#include <unistd.h>

using namespace ovantis;
using namespace ovantis::test;

namespace {

// Passed as the delay argument of every QTest call below, so QTest waits this long before sending
// each event and the widgets get time to react as they would to a person.
constexpr int kPace = 50; // milliseconds between the user's keys and clicks

// An empty QPoint makes QTest click the middle of the widget.
void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(), kPace); }

void ClickRow(QListWidget* list, int row)
{
    // Scrolling first keeps the row on screen: for a row below the visible area, visualItemRect
    // would give a point outside the viewport and the click would miss it.
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center(), kPace);
}

void Key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(widget, key, modifiers, kPace);
}

// Clicks into the box, selects what it holds and types `text`.
void Retype(QLineEdit* box, const QString& text)
{
    Click(box);
    // Ctrl+A selects the box's old text, so the typed text replaces it instead of being appended
    // to it.
    Key(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text, {}, kPace);
}

// Searches every child of the window, however deeply nested, and returns the text of the first
// visible message box; with none visible it returns an empty string, so the contains() checks that
// follow simply fail.
QString VisibleNoticeText(QWidget* window)
{
    for (QMessageBox* box : window->findChildren<QMessageBox*>())
        if (box->isVisible())
            return box->text();
    return {};
}

// Runs `step` on the save picker as soon as it shows, inside its own modal loop.
void WhenSavePickerShows(std::function<void(SavePicker&)> step)
{
    // The timer has no parent and lives on the heap because it has to outlive this call: the
    // caller next clicks a button whose modal picker runs its own event loop, and the timer fires
    // inside that loop every 20 ms until a visible SavePicker turns up.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* picker = qobject_cast<SavePicker*>(window);
            if (picker && picker->isVisible()) {
                // Stopped before step runs, so step runs only once even though it clicks buttons
                // and processes events.
                timer->stop();
                timer->deleteLater();
                step(*picker);
                return;
            }
        }
    });
    timer->start();
}

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, so a comparison with expected bytes
    // fails instead of aborting the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The clips of a packet file as "path{}title" lines.
QStringList ClipsOf(const QString& packetFile)
{
    // Lines use the same path{}title form as the editor's list, so they can be compared with
    // Lines(); a file ReadPacketFile cannot read gives an empty list.
    QStringList lines;
    if (const std::optional<Packet> packet = ReadPacketFile(packetFile))
        for (const Clip& clip : packet->clips)
            lines << clip.path + "{}" + clip.text;
    return lines;
}

// Each test gets a fresh temporary folder holding the settings file and a media subfolder, with
// wav as the one counted media type and save/open pointing at the media folder, so every editor
// opens there.
class EditorKeysTest : public testing::Test {
protected:
    EditorKeysTest()
    {
        QDir().mkpath(Media());
        PutProfileString(u"main", u"language", u"1", settings);
        PutProfileString(u"options", u"as", u"0", settings);
        PutProfileString(u"types", u"num", u"1", settings);
        PutProfileString(u"types", u"file0", u"wav", settings);
        PutProfileString(u"save", u"open", Media(), settings);
        // EditorResult is a name outside the fixture, so it keeps its value from earlier tests; it
        // is cleared here so only this test's editor can set it.
        EditorResult = false;
    }
    QString Media() const { return folder.filePath("media"); }
    // Ends in a slash because the tests append file names such as temp.ovl directly.
    QString Program() const { return folder.path() + "/"; }
    // Numbered from 1: Clip(3) is clip3.wav, which the editor lists at row 2 and titles clip3.
    QString Clip(int i) const { return Media() + QStringLiteral("/clip%1.wav").arg(i); }
    void MakeClips(int count)
    {
        // Each file holds only four bytes; it only has to carry the wav extension to be listed,
        // and nothing plays it.
        for (int i = 1; i <= count; ++i)
            WriteFile(Clip(i), "RIFF");
    }

    // Declared before settings, which is built from it; members are built in declaration order, so
    // the folder exists first.
    QTemporaryDir folder;
    QString settings = folder.filePath("ovplayer.ini");
};

} // namespace

TEST_F(EditorKeysTest, EveryActionFollowsTheLineChosenByKeysAndTitlesStayWithTheirRows)
{
    MakeClips(8);
    PacketEditorWindow editor(settings, Program(), 1);
    editor.show();
    QListWidget* list = editor.ClipList();
    Click(editor.Button(EditorButton::AddAll));
    ASSERT_EQ(list->count(), 8);

    // A click on "clip3", three times Down: Remove takes the highlighted clip6.
    ClickRow(list, 2);
    // From row 2 three steps down lands on row 5, clip6, which Remove takes out.
    for (int i = 0; i < 3; ++i)
        Key(list, Qt::Key_Down);
    EXPECT_EQ(editor.ClipTitleBox()->text(), "clip6") << "the boxes follow the keys";
    Click(editor.Button(EditorButton::Remove));
    QStringList expected;
    // Clip 6 is gone and the remaining titles are still the file names.
    for (int i : {1, 2, 3, 4, 5, 7, 8})
        expected << Clip(i) + "{}clip" + QString::number(i);
    EXPECT_EQ(editor.Logic().clips.Lines(), expected);

    // Move down and up the line chosen by keys.
    ClickRow(list, 0);
    Key(list, Qt::Key_Down); // clip2
    // MoveDown swaps rows 1 and 2 into clip1 clip3 clip2, and the selection goes with clip2 to row
    // 2, so the Up that follows selects clip3 at row 1.
    Click(editor.Button(EditorButton::MoveDown));
    Key(list, Qt::Key_Up); // clip3, now above it
    Click(editor.Button(EditorButton::MoveUp));
    // clip3 clip1 clip2 clip4 …
    ASSERT_EQ(list->item(0)->text(), Clip(3) + "{}clip3");
    ASSERT_EQ(list->currentRow(), 0);

    // Retitled briskly: type, Enter, click the next row, type; then a row chosen by keys.
    Retype(editor.ClipTitleBox(), "Third");
    // Return here and the keypad Enter below both have to commit a title.
    Key(editor.ClipTitleBox(), Qt::Key_Return);
    ClickRow(list, 1);
    Retype(editor.ClipTitleBox(), "First");
    Key(editor.ClipTitleBox(), Qt::Key_Enter);
    // Focus is moved with setFocus rather than a click so that the next row is chosen by the arrow
    // key alone: Down from row 1 gives row 2, clip2.
    list->setFocus(); // back to the list by keys
    Key(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 2);
    Retype(editor.ClipTitleBox(), "Second");
    Key(editor.ClipTitleBox(), Qt::Key_Return);

    // Ok writes the list to temp.ovl in the program folder, sets EditorResult and hides the
    // editor; the file read back shows each title stayed with its own row.
    Click(editor.Button(EditorButton::Ok));
    ASSERT_TRUE(EditorResult);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(ClipsOf(Program() + "temp.ovl"),
              QStringList({Clip(3) + "{}Third", Clip(1) + "{}First", Clip(2) + "{}Second", Clip(4) + "{}clip4",
                           Clip(5) + "{}clip5", Clip(7) + "{}clip7", Clip(8) + "{}clip8"}));
}

TEST_F(EditorKeysTest, EnterInABoxPressesNoButton)
{
    MakeClips(3);
    {
        PacketEditorWindow editor(settings, Program(), 1);
        editor.show();
        Click(editor.Button(EditorButton::AddAll));
        ClickRow(editor.ClipList(), 2);
        // Three Returns in each box: if Enter reached a default button, the row would have moved
        // or Ok would have closed the window.
        for (QLineEdit* box : {editor.ClipTitleBox(), editor.ClipPathBox()})
            for (int i = 0; i < 3; ++i)
                Key(box, Qt::Key_Return);
        EXPECT_EQ(editor.ClipList()->currentRow(), 2);
        EXPECT_EQ(editor.ClipList()->item(2)->text(), Clip(3) + "{}clip3") << "nothing moved";
        EXPECT_TRUE(editor.isVisible());
    }
    // A packet file with no clips, only so the group editor has one file to list.
    WriteFile(Media() + "/a.ovl", "[main]\nfiles=0\n");
    GroupEditorWindow editor(settings, Program(), 1);
    editor.show();
    bool pickerOpened = false;
    // Any modal dialog other than the editor that shows while the boxes get their Returns is
    // recorded and rejected, so the test goes on instead of blocking in it.
    QTimer watch; // a picker that opens is noted and closed again
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* picker = qobject_cast<QDialog*>(QApplication::activeModalWidget()); picker && picker != &editor) {
            pickerOpened = true;
            picker->reject();
        }
    });
    watch.start(10);
    editor.ClickFile(0);
    // The picture box is included because a button that opens a picker must not be pressed by
    // Enter in it either.
    for (QLineEdit* box : {editor.TitleBox(), editor.PathBox(), editor.PictureBox()})
        Key(box, Qt::Key_Return);
    EXPECT_FALSE(pickerOpened);
    EXPECT_EQ(editor.EntryList()->count(), 1);
    EXPECT_TRUE(editor.isVisible());
}

TEST_F(EditorKeysTest, AFailedTemporaryWriteKeepsTheEditorAndItsList)
{
    MakeClips(4);
    const QString temporary = Program() + "temp.ovl";
    // Made read-only before the editor starts, so the write behind Ok fails.
    WriteFile(temporary, "[main]\nfiles=0\n; left by someone\n");
    ASSERT_TRUE(QFile::setPermissions(temporary, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    PacketEditorWindow editor(settings, Program(), 1);
    editor.show();
    Click(editor.Button(EditorButton::AddAll));
    Click(editor.Button(EditorButton::Ok));
    // The editor stays open with its four clips and a notice naming temp.ovl as read-only; the
    // file's bytes are unchanged.
    EXPECT_TRUE(editor.isVisible()) << "not closed over a lost list";
    EXPECT_FALSE(EditorResult);
    EXPECT_TRUE(VisibleNoticeText(&editor).contains("temp.ovl")) << VisibleNoticeText(&editor).toStdString();
    EXPECT_TRUE(VisibleNoticeText(&editor).contains("read-only"));
    EXPECT_EQ(editor.ClipList()->count(), 4);
    EXPECT_EQ(Bytes(temporary), "[main]\nfiles=0\n; left by someone\n");

    // The user makes room: the next "Ok" hands the list over.
    editor.Notice()->accept();
    // With owner write allowed again, the same list is written and the editor closes.
    ASSERT_TRUE(QFile::setPermissions(temporary, QFile::ReadOwner | QFile::WriteOwner));
    Click(editor.Button(EditorButton::Ok));
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(EditorResult);
    EXPECT_EQ(ClipsOf(temporary).size(), 4);
}

TEST_F(EditorKeysTest, AFolderOf50000FilesFillsTheListToItsLimitAndThePlayerReadsIt)
{
    const QString crowded = folder.filePath("crowded");
    QDir().mkpath(crowded);
    for (int i = 0; i < 50000; ++i) {
        // POSIX creat is called directly for the 50000 empty files; zero-padding to five digits,
        // f00000 to f49999, makes name order match index order.
        const int descriptor = ::creat(QFile::encodeName(crowded + QStringLiteral("/f%1.wav").arg(i, 5, 10, QChar(u'0'))).constData(), 0644);
        ASSERT_GE(descriptor, 0);
        ::close(descriptor);
    }
    PutProfileString(u"save", u"open", crowded, settings);
    // Both outputs are GStreamer fakesink elements, so the player can open a packet without
    // showing or sounding anything.
    MediaComponent media{nullptr, {"fakesink sync=true", "fakesink sync=true"}};
    VideoWindowForm videoWindow{media};
    MainWindow player(media, videoWindow.Logic(), settings, Program(), 1);
    {
        PacketEditorWindow editor(settings, Program(), 1);
        editor.show();
        ASSERT_EQ(editor.ClipFiles()->count(), 50000) << "opened at the remembered folder";
        Click(editor.Button(EditorButton::AddAll));
        // AddAll stops at 32767 lines; 50000 - 32767 leaves 17233 files, and the notice gives both
        // numbers.
        EXPECT_EQ(editor.ClipList()->count(), 32767);
        EXPECT_TRUE(VisibleNoticeText(&editor).contains("32767")) << VisibleNoticeText(&editor).toStdString();
        EXPECT_TRUE(VisibleNoticeText(&editor).contains("17233 files were not added"));
        editor.Notice()->accept();
        // One more by a click is refused as well, with the same message.
        editor.ClickFile(0);
        EXPECT_EQ(editor.ClipList()->count(), 32767);
        EXPECT_TRUE(VisibleNoticeText(&editor).contains("32767"));
        editor.Notice()->accept();
        Click(editor.Button(EditorButton::Ok));
        EXPECT_FALSE(editor.isVisible());
    }
    ASSERT_TRUE(EditorResult);
    player.OpenEditorResult(Program() + "temp.ovl");
    ASSERT_EQ(player.ThePlaylist().packetCount(), 1);
    EXPECT_EQ(player.ThePlaylist().packets[0].clipCount(), 32767);
    // The last clip added is index 32766, the 32767th file in name order.
    EXPECT_EQ(player.ThePlaylist().packets[0].clips.back().text, "f32766");
    // OpenEditorResult deletes the temporary file once the playlist holds its packet.
    EXPECT_FALSE(QFile::exists(Program() + "temp.ovl")) << "removed once the player read it";
}

TEST_F(EditorKeysTest, ATemporaryFileThePlayerCannotReadIsKept)
{
    MediaComponent media{nullptr, {"fakesink sync=true", "fakesink sync=true"}};
    VideoWindowForm videoWindow{media};
    MainWindow player(media, videoWindow.Logic(), settings, Program(), 1);
    // A header claiming 40000 clips, more than the 32767 a list holds, and no clip sections;
    // EditorResult is set true as an editor's Ok would set it.
    WriteFile(Program() + "temp.ovl", "[main]\nfiles=40000\n");
    EditorResult = true;
    player.OpenEditorResult(Program() + "temp.ovl");
    EXPECT_TRUE(QFile::exists(Program() + "temp.ovl"));
}

TEST_F(EditorKeysTest, SavingOverAReadOnlyPacketIsRefusedAndThePickerStaysOpen)
{
    MakeClips(3);
    const QString target = Media() + "/kept.ovl";
    // CRLF line ends and one clip; the bytes are kept so the refused save can be shown to leave
    // them untouched.
    WriteFile(target, "[main]\r\nfiles=1\r\n[file1]\r\npath=mine.ogg\r\ntext=Mine\r\n");
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray before = Bytes(target);
    PacketEditorWindow editor(settings, Program(), 1);
    editor.show();
    Click(editor.Button(EditorButton::AddAll));

    QString message;
    bool stayedOpen = false;
    // The picker adds the extension to the typed name "kept", so the notice names kept.ovl.
    WhenSavePickerShows([&](SavePicker& picker) {
        picker.NameBox()->setText("kept");
        picker.OkButton()->click();
        // Read right after Ok, while the picker is still in its own loop: the refused save leaves
        // it open with the notice.
        stayedOpen = picker.isVisible();
        message = VisibleNoticeText(&picker);
        picker.CancelButton()->click();
    });
    Click(editor.Button(EditorButton::Save));
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(message.contains("kept.ovl") && message.contains("read-only")) << message.toStdString();
    EXPECT_EQ(Bytes(target), before);
    // Cancel after the refusal leaves no picked name, and the editor keeps its three clips.
    EXPECT_TRUE(PickedSaveName.isEmpty());
    EXPECT_EQ(editor.ClipList()->count(), 3);

    // Under another name it is saved, and the picker closes.
    WhenSavePickerShows([&](SavePicker& picker) {
        picker.NameBox()->setText("copy");
        picker.OkButton()->click();
    });
    Click(editor.Button(EditorButton::Save));
    EXPECT_EQ(ClipsOf(Media() + "/copy.ovl").size(), 3);
}

TEST_F(EditorKeysTest, SavingOntoAFullDiskIsRefusedAndNothingIsLost)
{
    // mount(2) needs root; without it, or without tmpfs, the test is skipped rather than failed.
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    const QString disk = folder.filePath("small");
    QDir().mkpath(disk);
    // A 64 KiB tmpfs that the filler below can fill completely.
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs here: " << std::strerror(errno);
    const QString target = disk + "/kept.ovg";
    WriteFile(target, "[main]\nfiles=0\n");
    {
        QFile filler(disk + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        // Writes 4096-byte blocks until a write comes up short or a flush fails, that is until the
        // small disk is full.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    const QByteArray before = Bytes(target);
    WriteFile(Media() + "/a.ovl", "[main]\nfiles=0\n");
    // Language 2 is read by the editor and by its picker, so the refusal notice is the Russian
    // one.
    PutProfileString(u"main", u"language", u"2", settings); // in Russian, the picker too
    {
        GroupEditorWindow editor(settings, Program(), 2);
        editor.show();
        Click(editor.Button(EditorButton::AddAll));
        ASSERT_EQ(editor.EntryList()->count(), 1);
        QString message;
        bool stayedOpen = false;
        WhenSavePickerShows([&](SavePicker& picker) {
            // The picker is moved to the full disk before the name is typed, so the save targets
            // kept.ovg there.
            picker.FolderTreeView()->SetFolderPath(disk);
            picker.NameBox()->setText("kept");
            picker.OkButton()->click();
            stayedOpen = picker.isVisible();
            message = VisibleNoticeText(&picker);
            picker.CancelButton()->click();
        });
        Click(editor.Button(EditorButton::Save));
        EXPECT_TRUE(stayedOpen);
        // The notice must say there is no room on the disk, and the group editor keeps its entry.
        EXPECT_TRUE(message.contains(QString::fromUtf8("на диске нет места"))) << message.toStdString();
        EXPECT_EQ(editor.EntryList()->count(), 1);
    }
    EXPECT_EQ(Bytes(target), before);
    // Hidden files are listed too, so a leftover half-written or temporary file would show up
    // beside filler and kept.ovg.
    EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden), QStringList({"filler", "kept.ovg"}));
    ::umount(QFile::encodeName(disk).constData());
}

TEST_F(EditorKeysTest, ThePicturePickerListsPngAndKeepsItsOwnFolder)
{
    const QString pictures = folder.filePath("pictures");
    QDir().mkpath(pictures);
    WriteFile(pictures + "/cover.png", "png");
    WriteFile(Media() + "/a.ovl", "[main]\nfiles=0\n");
    GroupEditorWindow editor(settings, Program(), 1);
    editor.show();
    editor.ClickFile(0);
    QTimer chooser;
    // Polls every 20 ms for the open picker that ChoosePicture shows; once found, the timer stops
    // and the test drives the picker from inside its modal loop.
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* picker = qobject_cast<OpenPicker*>(window);
            if (!picker || !picker->isVisible())
                continue;
            chooser.stop();
            // A folder with one png file: the list must show it, so the picker lists png files.
            picker->FolderTreeView()->SetFolderPath(pictures);
            // A double click chooses the file.
            QListWidget* files = picker->Files();
            ASSERT_EQ(files->count(), 1);
            const QPoint onFile = files->visualItemRect(files->item(0)).center();
            // A single click first selects the row, then the double click chooses the file and
            // closes the picker.
            QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, onFile);
            QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, onFile);
        }
    });
    chooser.start(20);
    Click(editor.Button(EditorButton::ChoosePicture));
    EXPECT_EQ(editor.PictureBox()->text(), pictures + "/cover.png");
    // Browsing to the pictures folder must not change the folder remembered for packets.
    EXPECT_EQ(GetProfileString(u"save", u"open", settings), Media()) << "the packets' folder stays";
}
