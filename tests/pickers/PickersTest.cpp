/*
 * Tests the open and save pickers: dialogs with a folder tree, a file list filtered by a pattern,
 * and Ok and Cancel buttons. They read the remembered folder and the language from a settings file
 * through the profile functions. They report the choice in the globals PickedFiles and
 * PickedSaveName, and on success they write the folder back to the settings. The fixture makes a
 * lists folder and a settings file with language 1 whose save/open entry points at lists. Tests
 * drive the widgets directly and then check the widgets, the globals and the settings file.
 */
#include "pickers/FileList.h"
#include "pickers/FolderTree.h"
#include "pickers/Pickers.h"

#include "profile/Profile.h"

#include "GeneratedMedia.h"
#include "WaitFor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace ovantis;
using namespace ovantis::test;

namespace {

class PickersTest : public testing::Test {
protected:
    PickersTest()
    {
        QDir().mkpath(folder.filePath("lists"));
        // Unsorted names, an upper-case .OVL and non-matching files show whether the list sorts,
        // matches extensions without regard to case, and filters.
        for (const char* name : {"lists/c.ovl", "lists/a.ovl", "lists/b.OVL", "lists/d.ovg", "lists/notes.txt"})
            WriteFile(folder.filePath(name), "[main]\nfiles=0\n");
        PutProfileString(u"main", u"language", u"1", settings);
        PutProfileString(u"save", u"open", folder.filePath("lists"), settings);
    }
    QTemporaryDir folder;
    // This member is initialised after folder because it is declared after it, so filePath is
    // valid here.
    QString settings = folder.filePath("ovplayer.ini");
};

} // namespace

// The pattern holds two masks separated by a semicolon. notes.txt is left out, and b.OVL sorts
// among the .ovl files. Language 1 gives the English texts.
TEST_F(PickersTest, TheOpenPickerStartsInTheRememberedFolder)
{
    OpenPicker picker("*.ovl;*.ovg", false, settings);
    EXPECT_EQ(picker.windowTitle(), "!Ovantis!");
    EXPECT_EQ(picker.Files()->Path(), folder.filePath("lists"));
    EXPECT_EQ(picker.Files()->Names(), QStringList({"a.ovl", "b.OVL", "c.ovl", "d.ovg"}));
    EXPECT_EQ(picker.Files()->currentRow(), 0) << "the first file is selected";
    EXPECT_EQ(picker.FolderTreeView()->toolTip(), "Select folder");
    EXPECT_EQ(picker.CancelButton()->text(), "Cancel");
}

// Rows 2 and 0 are selected in that order, but the files come back in list order, a then c. Ok
// also writes the folder to save/open.
TEST_F(PickersTest, SeveralFilesComeBackInListOrder)
{
    OpenPicker picker("*.ovl", true, settings);
    picker.show();
    FileList* list = picker.Files();
    list->clearSelection();
    list->setCurrentRow(2, QItemSelectionModel::Select);
    list->item(0)->setSelected(true);
    picker.OkButton()->click();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    const QString base = folder.filePath("lists") + "/";
    EXPECT_EQ(PickedFiles, QStringList({base + "a.ovl", base + "c.ovl"}));
    EXPECT_EQ(GetProfileString(u"save", u"open", settings), folder.filePath("lists"));
}

// An empty folder leaves nothing to choose, so Ok does nothing. Cancel closes with no files
// picked.
TEST_F(PickersTest, ConfirmingWithNothingChosenKeepsThePickerOpen)
{
    QDir().mkpath(folder.filePath("empty"));
    PutProfileString(u"save", u"open", folder.filePath("empty"), settings);
    OpenPicker picker("*.ovl", false, settings);
    picker.show();
    picker.OkButton()->click();
    EXPECT_TRUE(picker.isVisible());
    picker.CancelButton()->click();
    EXPECT_FALSE(picker.isVisible());
    EXPECT_TRUE(PickedFiles.isEmpty());
}

// In both selection modes, Ok refuses to close when no file is selected, even though one is
// current.
TEST_F(PickersTest, ConfirmingWithFilesListedAndNoneSelectedKeepsThePickerOpen)
{
    for (const bool multiSelect : {false, true}) {
        OpenPicker picker("*.ovl", multiSelect, settings);
        picker.show();
        ASSERT_GT(picker.Files()->count(), 0);
        ASSERT_TRUE(picker.Files()->currentItem());
        picker.Files()->currentItem()->setSelected(false); // Ctrl+click on the current file
        picker.OkButton()->click();
        EXPECT_TRUE(picker.isVisible()) << multiSelect;
        EXPECT_TRUE(PickedFiles.isEmpty()) << multiSelect;
    }
}

// The settings are rewritten without a save section, and HOME points into the temporary folder.
// HOME is put back at the end so later tests see the real one.
TEST_F(PickersTest, WithNoFolderRememberedThePickersStartAtHome)
{
    const QByteArray home = qgetenv("HOME");
    QDir().mkpath(folder.filePath("home/lists"));
    WriteFile(folder.filePath("home/h.ovl"), "[main]\nfiles=0\n");
    WriteFile(settings, "[main]\nlanguage=1\n");
    qputenv("HOME", QFile::encodeName(folder.filePath("home")));
    {
        OpenPicker picker("*.ovl", false, settings);
        EXPECT_EQ(picker.Files()->Path(), folder.filePath("home"));
        EXPECT_EQ(picker.Files()->Names(), QStringList({"h.ovl"}));
        EXPECT_EQ(picker.FolderTreeView()->FolderPath(), folder.filePath("home"));
        // The parent of the current index is expanded, so the tree is opened down to the home
        // folder.
        EXPECT_TRUE(picker.FolderTreeView()->isExpanded(picker.FolderTreeView()->currentIndex().parent()))
            << "opened down to the home folder";
    }
    // No home either: the save picker gives no name rather than a file at the root.
    qputenv("HOME", QFile::encodeName(folder.filePath("no-home")));
    {
        SavePicker picker("*.ovl", settings);
        picker.show();
        EXPECT_TRUE(picker.Files()->Path().isEmpty());
        picker.NameBox()->setText("mylist");
        picker.OkButton()->click();
        EXPECT_TRUE(picker.isVisible());
        EXPECT_TRUE(PickedSaveName.isEmpty());
    }
    qputenv("HOME", home);
}

// Row 1 in sorted order is b.OVL, and it is returned with its name as on disk.
TEST_F(PickersTest, SingleChoiceAllowsOneFile)
{
    OpenPicker picker("*.ovl", false, settings);
    EXPECT_EQ(picker.Files()->selectionMode(), QAbstractItemView::SingleSelection);
    picker.Files()->setCurrentRow(1);
    picker.OkButton()->click();
    EXPECT_EQ(PickedFiles, QStringList({folder.filePath("lists") + "/b.OVL"}));
}

// .ovl is always appended, even to a name that already ends in it. The box starts as "no name".
TEST_F(PickersTest, TheSavePickerAddsTheExtension)
{
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {{"mylist", "mylist.ovl"}, {"mylist.ovl", "mylist.ovl.ovl"}};
    for (const auto& c : cases) {
        SavePicker picker("*.ovl", settings);
        EXPECT_EQ(picker.NameBox()->text(), "no name");
        picker.NameBox()->setText(c.typed);
        picker.OkButton()->click();
        EXPECT_EQ(PickedSaveName, folder.filePath("lists") + "/" + c.saved);
    }
    SavePicker cancelled("*.ovl", settings);
    cancelled.NameBox()->setText("typed");
    cancelled.CancelButton()->click();
    EXPECT_TRUE(PickedSaveName.isEmpty()) << "a cancel leaves no name";

    SavePicker empty("*.ovl", settings);
    empty.show();
    empty.NameBox()->clear();
    empty.OkButton()->click();
    EXPECT_TRUE(empty.isVisible()) << "no name, no close";

    SavePicker clicked("*.ovl", settings);
    // Clicking c.ovl (row 2) fills the name box without the extension.
    emit clicked.Files()->itemClicked(clicked.Files()->item(2));
    EXPECT_EQ(clicked.NameBox()->text(), "c");
}

// A remembered folder that no longer exists gives an empty list instead of a failure. Language 2
// switches the texts, though Ok stays "Ok".
TEST_F(PickersTest, AMissingFolderAndRussianTexts)
{
    PutProfileString(u"save", u"open", folder.filePath("gone"), settings);
    PutProfileString(u"main", u"language", u"2", settings);
    OpenPicker picker("*.ovl", false, settings);
    EXPECT_EQ(picker.Files()->count(), 0) << "the picker opens all the same";
    EXPECT_EQ(picker.CancelButton()->text(), "Отмена");
    EXPECT_EQ(picker.OkButton()->text(), "Ok");
    EXPECT_EQ(picker.Files()->toolTip(), "Выберите файл");
}

namespace {

// While it lives, the process is held to the folders' permission bits even as root
// (the overrides of read and search checks are dropped from its effective set).
class PermissionChecksOn {
public:
    // Reads the current capabilities in the two-word version 3 layout. It then clears both
    // override bits in the first word's effective set, since both bit numbers are below 32. If
    // capget fails, nothing is changed and active_ stays false.
    PermissionChecksOn()
    {
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        active_ = ::syscall(SYS_capset, &header_, reduced) == 0;
    }
    // Restores the capability sets read at construction, only if they were changed.
    ~PermissionChecksOn()
    {
        if (active_)
            ::syscall(SYS_capset, &header_, saved_);
    }
    // The result is also true for a process that is not root, because permission bits already
    // apply to it.
    bool Active() const { return active_ || ::geteuid() != 0; }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

} // namespace

// The locked folder gives its owner write permission only. The tree can highlight it, but the list
// cannot read it, so Ok must refuse with a message naming the folder and must not fall back to the
// list's folder.
TEST_F(PickersTest, TheSavePickerSavesIntoTheFolderTheTreeShowsOrSaysWhyNot)
{
    const QString locked = folder.filePath("locked");
    QDir().mkpath(locked);
    WriteFile(locked + "/inside.ovl", "[main]\nfiles=0\n");
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::WriteOwner)); // no reading, no searching
    const PermissionChecksOn checks;
    if (!checks.Active())
        GTEST_SKIP() << "cannot drop the permission overrides";
    SavePicker picker("*.ovl", settings);
    picker.show();
    picker.FolderTreeView()->SetFolderPath(locked); // highlighted, but it cannot be listed
    EXPECT_EQ(picker.FolderTreeView()->FolderPath(), locked);
    EXPECT_EQ(picker.Files()->Path(), folder.filePath("lists")) << "the list still shows the folder before";
    picker.NameBox()->setText("mine");
    picker.OkButton()->click();
    EXPECT_TRUE(picker.isVisible());
    EXPECT_TRUE(PickedSaveName.isEmpty()) << PickedSaveName.toStdString();
    QMessageBox* message = picker.findChild<QMessageBox*>();
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->isVisible());
    EXPECT_TRUE(message->text().contains(locked)) << message->text().toStdString();
    EXPECT_FALSE(QFile::exists(folder.filePath("lists/mine.ovl")));
    // Gives the folder back its read and search bits so it can be listed again when the temporary
    // folder is removed.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(PickersTest, AFailedSaveKeepsThePickerOpenWithTheReason)
{
    QStringList attempts;
    // The last argument is a save callback that receives the full path and returns an errno, with
    // 0 meaning success. The first attempt fails with ENOSPC, and the second succeeds.
    SavePicker picker("*.ovl", settings, nullptr, [&](const QString& file) {
        attempts << file;
        return attempts.size() == 1 ? ENOSPC : 0;
    });
    picker.show();
    picker.NameBox()->setText("mine");
    picker.OkButton()->click();
    EXPECT_TRUE(picker.isVisible());
    EXPECT_TRUE(PickedSaveName.isEmpty());
    QMessageBox* message = picker.findChild<QMessageBox*>();
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->text().contains("the disk is full")) << message->text().toStdString();
    message->accept();
    picker.OkButton()->click(); // room was made
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(PickedSaveName, folder.filePath("lists/mine.ovl"));
    // Both attempts got the same path, so the retry after the message repeats the same save.
    EXPECT_EQ(attempts, QStringList({PickedSaveName, PickedSaveName}));
}

// The deep folder sits among 300 sibling folders. It must be current, in view, shown with its
// whole name and ready in under 2 s before any event loop runs. It must not move after 300 ms of
// events.
TEST_F(PickersTest, TheTreeShowsTheRememberedFolderAtOnceAndReadably)
{
    // Deep below the temporary folder, beside a crowd of files and folders.
    const QString deep = folder.filePath("Music collection/Kinks/Misc");
    QDir().mkpath(deep);
    for (int i = 0; i < 300; ++i)
        QDir().mkpath(folder.filePath(QStringLiteral("Music collection/Band %1").arg(i, 3, 10, QChar(u'0'))));
    PutProfileString(u"save", u"open", deep, settings);
    QElapsedTimer opened;
    opened.start();
    OpenPicker picker("*.ovl", false, settings);
    picker.show();
    FolderTree* tree = picker.FolderTreeView();
    EXPECT_EQ(tree->FolderPath(), deep) << "no event loop has run yet";
    const QRect place = tree->visualRect(tree->currentIndex());
    EXPECT_TRUE(tree->viewport()->rect().contains(place.topLeft())) << "in view at once";
    EXPECT_LE(place.left() + tree->fontMetrics().horizontalAdvance("Misc"), tree->viewport()->width())
        << "its name shows whole";
    EXPECT_LT(opened.elapsed(), 2000);
    // Nothing moves afterwards.
    RunEvents(300);
    EXPECT_EQ(tree->visualRect(tree->currentIndex()), place);
}

TEST_F(PickersTest, ADoubleClickChoosesTheFile)
{
    OpenPicker picker("*.ovl", false, settings);
    picker.show();
    QListWidget* list = picker.Files();
    // A click first, then a double-click on row 2 (c.ovl), chooses that file and closes the
    // picker.
    const QPoint onFile = list->visualItemRect(list->item(2)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, onFile);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, onFile);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(PickedFiles, QStringList({folder.filePath("lists/c.ovl")}));
}

TEST_F(PickersTest, PicturePickersKeepTheirOwnFolder)
{
    const QString pictures = folder.filePath("pictures");
    QDir().mkpath(pictures);
    WriteFile(pictures + "/a.png", "png");
    {
        // With OwnPattern, the first picker starts in the shared folder. Choosing the pictures
        // folder does not change save/open, but a later *.png picker starts there, while an *.ovl
        // picker still starts in lists.
        OpenPicker picker("*.png", false, settings, nullptr, FolderMemory::OwnPattern);
        EXPECT_EQ(picker.Files()->Path(), folder.filePath("lists")) << "first time: the shared folder";
        picker.FolderTreeView()->SetFolderPath(pictures);
        picker.OkButton()->click();
    }
    EXPECT_EQ(GetProfileString(u"save", u"open", settings), folder.filePath("lists"));
    OpenPicker again("*.png", false, settings, nullptr, FolderMemory::OwnPattern);
    EXPECT_EQ(again.Files()->Path(), pictures);
    OpenPicker packets("*.ovl", false, settings);
    EXPECT_EQ(packets.Files()->Path(), folder.filePath("lists"));
}
