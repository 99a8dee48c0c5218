#include "Pickers.h"

#include "FileList.h"
#include "FolderTree.h"
#include "profile/Profile.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace ovantis {

QStringList PickedFiles;
QString PickedSaveName;

QString StartFolder(const QString& settingsFile)
{
    const QString remembered = GetProfileString(u"save", u"open", settingsFile);
    return !remembered.isEmpty() && QFileInfo(remembered).isDir() ? remembered : QDir::homePath();
}

PickerWindow::PickerWindow(const QString& pattern, QString settingsFile, QWidget* parent)
    : QDialog(parent)
    , settingsFile_(std::move(settingsFile))
    , tree_(new FolderTree(this))
    , list_(new FileList(this))
    , ok_(new QPushButton(QStringLiteral("Ok"), this))
    , cancel_(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("!Ovantis!"));
    setFixedSize(460, 330);
    tree_->setGeometry(8, 8, 220, 280);
    list_->setGeometry(236, 8, 216, 250);
    ok_->setGeometry(236, 294, 104, 28);
    cancel_->setGeometry(348, 294, 104, 28);
    list_->SetPattern(pattern);
    connect(tree_, &FolderTree::FolderSelected, this, [this](const QString& path, std::int16_t& flag) {
        if (flag != 0 || !list_->SetPath(path))
            return;
        if (list_->count() > 0)
            list_->setCurrentRow(0);
    });
    tree_->SetFolderPath(StartFolder(settingsFile_));
    if (ReadUiLanguage(settingsFile_) == 1) {
        tree_->setToolTip(QStringLiteral("Select folder"));
        list_->setToolTip(QStringLiteral("Select file"));
    } else {
        cancel_->setText(QStringLiteral("Отмена"));
        tree_->setToolTip(QStringLiteral("Выберите папку"));
        list_->setToolTip(QStringLiteral("Выберите файл"));
    }
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (Confirm())
            accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void PickerWindow::RememberFolder() const { PutProfileString(u"save", u"open", list_->Path(), settingsFile_); }

OpenPicker::OpenPicker(const QString& pattern, bool multiSelect, QString settingsFile, QWidget* parent)
    : PickerWindow(pattern, std::move(settingsFile), parent)
{
    // Single choice: the list itself never lets dragging or Shift select several.
    list_->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    connect(this, &QDialog::rejected, [] { PickedFiles.clear(); });
}

bool OpenPicker::Confirm()
{
    const QListWidgetItem* current = list_->currentItem();
    if (!current || current->text().isEmpty() || list_->selectedItems().isEmpty())
        return false;
    RememberFolder();
    PickedFiles.clear();
    for (int row = 0; row < list_->count(); ++row)
        if (list_->item(row)->isSelected())
            PickedFiles << list_->FolderWithSeparator() + list_->item(row)->text();
    return true;
}

SavePicker::SavePicker(const QString& pattern, QString settingsFile, QWidget* parent)
    : PickerWindow(pattern, std::move(settingsFile), parent)
    , pattern_(pattern)
    , name_(new QLineEdit(QStringLiteral("no name"), this))
{
    PickedSaveName.clear();
    list_->setGeometry(236, 8, 216, 218);
    name_->setGeometry(236, 232, 216, 26);
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const QString name = item->text();
        const qsizetype dot = name.lastIndexOf(u'.');
        name_->setText(dot < 0 ? name : name.left(dot));
    });
}

bool SavePicker::Confirm()
{
    if (name_->text().isEmpty() || list_->Path().isEmpty()) // no folder: no file at the root
        return false;
    RememberFolder();
    PickedSaveName = list_->FolderWithSeparator() + name_->text() + pattern_.mid(1);
    return true;
}

void ShowOpenPicker(const QString& pattern, bool multiSelect, const QString& settingsFile)
{
    PickedFiles.clear();
    OpenPicker picker(pattern, multiSelect, settingsFile);
    picker.exec();
}

void ShowSavePicker(const QString& pattern, const QString& settingsFile)
{
    SavePicker picker(pattern, settingsFile);
    picker.exec();
}

} // namespace ovantis
