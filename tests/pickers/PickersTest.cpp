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
    Form7 picker("*.ovl;*.ovg", false, settings);
    EXPECT_EQ(picker.windowTitle(), "!Ovantis!");
    EXPECT_EQ(picker.File1()->Path(), folder.filePath("lists"));
    EXPECT_EQ(picker.File1()->Names(), QStringList({"a.ovl", "b.OVL", "c.ovl", "d.ovg"}));
    EXPECT_EQ(picker.File1()->currentRow(), 0) << "the first file is selected";
    EXPECT_EQ(picker.FolderTreeview1()->toolTip(), "Select folder");
    EXPECT_EQ(picker.Command2()->text(), "Cancel");
}

TEST_F(PickersTest, SeveralFilesComeBackInListOrder)
{
    Form7 picker("*.ovl", true, settings);
    picker.show();
    FileList* list = picker.File1();
    list->clearSelection();
    list->setCurrentRow(2, QItemSelectionModel::Select);
    list->item(0)->setSelected(true);
    picker.Command1()->click();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    const QString base = folder.filePath("lists") + "/";
    EXPECT_EQ(PickedFiles, QStringList({base + "a.ovl", base + "c.ovl"}));
    EXPECT_EQ(GetProfileString(u"save", u"open", settings), folder.filePath("lists"));
}

TEST_F(PickersTest, ConfirmingWithNothingChosenKeepsThePickerOpen)
{
    QDir().mkpath(folder.filePath("empty"));
    PutProfileString(u"save", u"open", folder.filePath("empty"), settings);
    Form7 picker("*.ovl", false, settings);
    picker.show();
    picker.Command1()->click();
    EXPECT_TRUE(picker.isVisible());
    picker.Command2()->click();
    EXPECT_FALSE(picker.isVisible());
    EXPECT_TRUE(PickedFiles.isEmpty());
}

TEST_F(PickersTest, SingleChoiceAllowsOneFile)
{
    Form7 picker("*.ovl", false, settings);
    EXPECT_EQ(picker.File1()->selectionMode(), QAbstractItemView::SingleSelection);
    picker.File1()->setCurrentRow(1);
    picker.Command1()->click();
    EXPECT_EQ(PickedFiles, QStringList({folder.filePath("lists") + "/b.OVL"}));
}

TEST_F(PickersTest, TheSavePickerAddsTheExtension)
{
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {{"mylist", "mylist.ovl"}, {"mylist.ovl", "mylist.ovl.ovl"}};
    for (const auto& c : cases) {
        Form10 picker("*.ovl", settings);
        EXPECT_EQ(picker.Text1()->text(), "no name");
        picker.Text1()->setText(c.typed);
        picker.Command1()->click();
        EXPECT_EQ(PickedSaveName, folder.filePath("lists") + "/" + c.saved);
    }
    Form10 cancelled("*.ovl", settings);
    cancelled.Text1()->setText("typed");
    cancelled.Command2()->click();
    EXPECT_TRUE(PickedSaveName.isEmpty()) << "a cancel leaves no name";

    Form10 empty("*.ovl", settings);
    empty.show();
    empty.Text1()->clear();
    empty.Command1()->click();
    EXPECT_TRUE(empty.isVisible()) << "no name, no close";

    Form10 clicked("*.ovl", settings);
    emit clicked.File1()->itemClicked(clicked.File1()->item(2));
    EXPECT_EQ(clicked.Text1()->text(), "c");
}

TEST_F(PickersTest, AMissingFolderAndRussianTexts)
{
    PutProfileString(u"save", u"open", folder.filePath("gone"), settings);
    PutProfileString(u"main", u"language", u"2", settings);
    Form7 picker("*.ovl", false, settings);
    EXPECT_EQ(picker.File1()->count(), 0) << "the picker opens all the same";
    EXPECT_EQ(picker.Command2()->text(), "Отмена");
    EXPECT_EQ(picker.Command1()->text(), "Ok");
    EXPECT_EQ(picker.File1()->toolTip(), "Выберите файл");
}
