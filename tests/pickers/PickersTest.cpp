#include "pickers/FileList.h"
#include "pickers/FolderTree.h"
#include "pickers/Pickers.h"

#include "profile/Profile.h"

#include "GeneratedMedia.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ovantis;
using namespace ovantis::test;

namespace {

class PickersTest : public testing::Test {
protected:
    PickersTest()
    {
        QDir().mkpath(folder.filePath("lists"));
        for (const char* name : {"lists/c.ovl", "lists/a.ovl", "lists/b.OVL", "lists/d.ovg", "lists/notes.txt"})
            WriteFile(folder.filePath(name), "[main]\nfiles=0\n");
        PutProfileString(u"main", u"language", u"1", settings);
        PutProfileString(u"save", u"open", folder.filePath("lists"), settings);
    }
    QTemporaryDir folder;
    QString settings = folder.filePath("ovplayer.ini");
};

} // namespace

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

TEST_F(PickersTest, SingleChoiceAllowsOneFile)
{
    OpenPicker picker("*.ovl", false, settings);
    EXPECT_EQ(picker.Files()->selectionMode(), QAbstractItemView::SingleSelection);
    picker.Files()->setCurrentRow(1);
    picker.OkButton()->click();
    EXPECT_EQ(PickedFiles, QStringList({folder.filePath("lists") + "/b.OVL"}));
}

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
    emit clicked.Files()->itemClicked(clicked.Files()->item(2));
    EXPECT_EQ(clicked.NameBox()->text(), "c");
}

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
