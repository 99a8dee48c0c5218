/*
 * Builds a fixed-size dialog of three page widgets, one shown at a time by the picture buttons;
 * check boxes come from kOptionSwitches and are filled from PlayerOptions, and the file page draws
 * logic_'s lines and ticks. Each list edit goes through logic_, and ShowTypeList then redraws the
 * whole list, so TakeSelection copies the ticks back first. Ok hands the boxes and ticks to
 * logic_.Ok; Cancel only rejects.
 */
#include "OptionsWindow.h"

#include "editors/EditorWindowParts.h"
#include "pickers/Pickers.h"
#include "platform/WindowPlacement.h"
#include "window/PictureButton.h"
#include "WrappingCheckBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>

namespace ovantis {

using editor_window::Caption;
using editor_window::Place;
using editor_window::Px;

namespace {

// No current line: setCurrentRow(-1) clears it, and currentRow() gives -1 when nothing is current,
// which the logic's calls then receive.
constexpr int kNoCurrentLine = -1;
// The pages' rectangle in the window's client area, right of the picture buttons; controls are
// given window positions and OnPage shifts them onto the page.
const QRect kPagePlace = TwipsRect(600, 0, 5175, 3135);

// A control on a page, placed by its position in the window's client area.
template <typename Control>
Control* OnPage(QWidget* page, Control* control, QRect client)
{
    control->setParent(page);
    // Window position minus the page's top-left: a control placed at the page's corner lands at
    // (0, 0) on the page.
    control->setGeometry(client.translated(-kPagePlace.topLeft()));
    return control;
}

} // namespace

// Fields start in their declaration order, not this list's: desktop_ copies programFolder before
// logic_ moves it, and logic_ reads settingsFile_ once it is filled, so reordering the fields
// would hand one of them a moved-from string.
OptionsWindow::OptionsWindow(QString settingsFile, QString programFolder, QString iconFolder, int uiLanguage,
                             QWidget* parent)
    : QDialog(parent)
    , settingsFile_(std::move(settingsFile))
    , desktop_(programFolder)
    , logic_(settingsFile_, std::move(programFolder), std::move(iconFolder), desktop_)
{
    // Only language 1 is English; every other value, 0 included, gives Russian captions.
    const bool english = uiLanguage == 1;
    const bool russian = !english;
    setWindowTitle(Caption(russian, "Options", "Опции"));
    setFixedSize(Px(5835), Px(3195));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    const auto pictureButton = [this, english](ButtonPicture picture, QRect place, const char* tip, const char* russianTip) {
        auto* button = new PictureButton(picture, this);
        button->setGeometry(place);
        button->setToolTip(Caption(!english, tip, russianTip));
        return button;
    };
    pageButtons_[PlayingPage] = pictureButton(ButtonPicture::PlayingOptions, Place(0, 120, 540, 540), "Playing options",
                                              "Опции воспроизведения");
    pageButtons_[ProgramPage] = pictureButton(ButtonPicture::ProgramOptions, Place(0, 720, 540, 540), "Program options",
                                              "Опции программы");
    pageButtons_[FilePage] = pictureButton(ButtonPicture::FileOptions, Place(0, 1320, 540, 540), "File options",
                                           "Опции файлов");
    okButton_ = pictureButton(ButtonPicture::Ok, Place(0, 2040, 540, 540), "Ok", "Ok");
    cancelButton_ = pictureButton(ButtonPicture::Cancel, Place(0, 2640, 540, 540), "Cancel", "Отмена");
    // Only the playing page starts visible, matching visiblePage_'s first value; each button's
    // lambda keeps its own page index.
    for (int page = PlayingPage; page <= FilePage; ++page) {
        pages_[page] = new QWidget(this);
        pages_[page]->setGeometry(kPagePlace);
        pages_[page]->setVisible(page == PlayingPage);
        connect(pageButtons_[page], &PictureButton::clicked, this, [this, page] { ShowPage(page); });
    }

    // Entry i of kOptionSwitches becomes box i; the reading and Ok loops use the same index, so
    // the table's order is the switches' order, with at most nine entries.
    for (std::size_t i = 0; i < kOptionSwitches.size(); ++i) {
        const OptionSwitch& option = kOptionSwitches[i];
        switchBoxes_[i] = OnPage(pages_[option.page], new WrappingCheckBox(Caption(russian, option.english, option.russian)),
                                 Place(option.left, option.top, option.width, option.height));
    }

    QWidget* files = pages_[FilePage];
    typeList_ = OnPage(files, new QListWidget, Place(720, 240, 2415, 2760));
    // A tick gives the type to the player; a click on a line only makes it current.
    typeList_->setSelectionMode(QAbstractItemView::SingleSelection);
    extensionBox_ = OnPage(files, new QLineEdit, Place(3240, 240, 1095, 285));
    addButton_ = OnPage(files, new QPushButton(Caption(russian, "Add", "Добавить")), Place(4440, 240, 1215, 255));
    removeButton_ = OnPage(files, new QPushButton(Caption(russian, "Remove selected", "Удалить выделенный")),
                           Place(3240, 600, 2415, 255));
    typeIcon_ = OnPage(files, new QLabel, Place(3240, 1080, 540, 540));
    typeIcon_->setAlignment(Qt::AlignCenter);
    selectIconButton_ = OnPage(files, new QPushButton(Caption(russian, "Select icon...", "Выбрать иконку...")),
                               Place(3960, 1080, 1695, 255));
    defaultIconButton_ = OnPage(files, new QPushButton(Caption(russian, "Default icon", "По умолчанию")),
                                Place(3960, 1440, 1695, 255));
    for (QPushButton* button : {addButton_, removeButton_, selectIconButton_, defaultIconButton_})
        editor_window::FitCaption(button);

    // The start with the session is only offered while the program stays running.
    connect(SwitchBox(SwitchKey(Switch::StayOpen)), &QCheckBox::toggled, this, &OptionsWindow::OnStartWithSessionGate);
    const std::array<bool, kSwitchCount> switches = logic_.ReadSwitches();
    // The StayOpen connection is already made, so checking that box here runs the gate and enables
    // the start-with-session box.
    for (std::size_t i = 0; i < switches.size(); ++i)
        switchBoxes_[i]->setChecked(switches[i]);
    // Example: start-with-session on but stay-open off leaves the first box ticked with no toggle
    // signal to undo it; this call clears and disables it.
    OnStartWithSessionGate(SwitchBox(SwitchKey(Switch::StayOpen))->isChecked()); // also when the box starts clear

    logic_.Load();
    ShowTypeList();
    // What a click or a key makes current; the same line clicked again shows the same.
    connect(typeList_, &QListWidget::currentRowChanged, this, &OptionsWindow::OnTypeListClick);
    connect(addButton_, &QPushButton::clicked, this, &OptionsWindow::OnAdd);
    connect(removeButton_, &QPushButton::clicked, this, &OptionsWindow::OnRemoveSelected);
    connect(selectIconButton_, &QPushButton::clicked, this, &OptionsWindow::OnSelectIcon);
    connect(defaultIconButton_, &QPushButton::clicked, this, &OptionsWindow::OnDefaultIcon);
    connect(okButton_, &PictureButton::clicked, this, &OptionsWindow::OnOk);
    connect(cancelButton_, &PictureButton::clicked, this, &QDialog::reject);
    CentreOnScreen(this);
}

OptionsWindow::~OptionsWindow() = default;

// A linear search by key; an unknown key gives nullptr, which OnStartWithSessionGate does not
// check, so both keys it uses must be in kOptionSwitches.
QCheckBox* OptionsWindow::SwitchBox(QStringView key) const
{
    for (std::size_t i = 0; i < kOptionSwitches.size(); ++i)
        if (key == kOptionSwitches[i].key)
            return switchBoxes_[i];
    return nullptr;
}

void OptionsWindow::ShowPage(int page)
{
    pages_[visiblePage_]->hide();
    pages_[page]->show();
    visiblePage_ = page;
}

void OptionsWindow::OnStartWithSessionGate(bool on)
{
    QCheckBox* startWithSession = SwitchBox(SwitchKey(Switch::StartWithSession));
    // Clearing stay-open also clears start-with-session; turning it back on only re-enables the
    // box and leaves it clear.
    if (!on)
        startWithSession->setChecked(false);
    startWithSession->setEnabled(on);
}

// The list as the logic holds it, no line current, each type selected when it is to
// go to the player.
void OptionsWindow::ShowTypeList()
{
    {
        // Blocked so clearing and refilling the list does not call OnTypeListClick on each row
        // change; it is called once below, after the blocker's scope ends.
        const QSignalBlocker blocker(typeList_);
        typeList_->clear();
        for (int i = 0; i < int(logic_.lines.size()); ++i)
            AddTypeLine(logic_.lines[i], i < int(logic_.selected.size()) && logic_.selected[i]);
        typeList_->setCurrentRow(kNoCurrentLine, QItemSelectionModel::NoUpdate);
    }
    // Called by hand because the signal was blocked: with no current line, it sets the Remove
    // button and the icon for row -1.
    OnTypeListClick();
}

void OptionsWindow::AddTypeLine(const QString& extension, bool ticked)
{
    auto* line = new QListWidgetItem(extension, typeList_);
    line->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    line->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void OptionsWindow::TakeSelection()
{
    // Bounded by both sizes, so a line the list shows beyond logic_.selected leaves no tick in the
    // logic.
    for (int i = 0; i < typeList_->count() && i < int(logic_.selected.size()); ++i)
        logic_.selected[i] = typeList_->item(i)->checkState() == Qt::Checked;
}

void OptionsWindow::OnTypeListClick()
{
    const int current = typeList_->currentRow();
    // Cleared first so a type with no readable icon shows nothing rather than the previous type's
    // picture.
    typeIcon_->clear();
    removeButton_->setEnabled(PlayerOptions::CanRemove(current));
    const QPixmap icon(logic_.IconFile(current));
    if (!icon.isNull())
        typeIcon_->setPixmap(icon.scaled(typeIcon_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void OptionsWindow::OnAdd()
{
    const qsizetype before = logic_.lines.size();
    logic_.Add(extensionBox_->text());
    // Drawn only when the logic grew by a line, taken as its last; a refused extension changes
    // nothing on screen.
    if (logic_.lines.size() > before) {
        const QSignalBlocker blocker(typeList_);
        AddTypeLine(logic_.lines.back(), false); // added unticked; the current line stays
    }
}

void OptionsWindow::OnRemoveSelected()
{
    const int current = typeList_->currentRow();
    if (!PlayerOptions::CanRemove(current))
        return;
    // Ticks are copied in before removing because ShowTypeList redraws from logic_.selected;
    // without this, ticks changed since the last redraw would be lost.
    TakeSelection();
    logic_.RemoveSelected(current);
    ShowTypeList();
}

void OptionsWindow::OnSelectIcon()
{
    // Read before the picker opens, so the icon goes to the line that was current when the button
    // was pressed.
    const int current = typeList_->currentRow();
    ShowOpenPicker(QStringLiteral("*.ico"), false, settingsFile_);
    logic_.SelectIcon(current, PickedFiles.isEmpty() ? QString() : PickedFiles.first());
    OnTypeListClick();
}

void OptionsWindow::OnDefaultIcon()
{
    logic_.DefaultIcon(typeList_->currentRow());
    OnTypeListClick();
}

void OptionsWindow::OnOk()
{
    std::array<bool, kSwitchCount> switches{};
    for (std::size_t i = 0; i < switches.size(); ++i)
        switches[i] = switchBoxes_[i]->isChecked();
    // The list's ticks go in before Ok so that the logic receives them too.
    TakeSelection();
    logic_.Ok(switches);
    accept();
}

} // namespace ovantis
