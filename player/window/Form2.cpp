/*
 * The player's main window: a fixed-size form whose buttons, playlist and sliders are placed from
 * twip positions and whose playback decisions are handed to a PlaybackEngine built over
 * `playlist_`, `rows_`, the video window and this form as the engine's view. Three timers drive
 * it: timer1 ticks the engine every 300 ms, timer2 runs the engine's Timer2 once after each start,
 * and timer3 repeats BringToFront after ShowMainWindow. Opening clips, packets or groups loads
 * `playlist_`, ShowPlaylist mirrors `rows_` into the list, and with the "as" option the first item
 * plays. Volume, balance, add-ins and bookmarks live in the settings file as profile strings; keys
 * reach MainWindowKey from the window and from the list.
 */
#include "Form2.h"

#include "PictureButton.h"
#include "SmallWindows.h"
#include "VolumeFormulas.h"

#include "TrackSlider.h"
#include "media/MediaComponent.h"
#include "numbers/Numbers.h"
#include "paths/Paths.h"
#include "editors/EditorResult.h"
#include "editors/EditorWindows.h"
#include "pickers/Pickers.h"
#include "platform/WindowPlacement.h"
#include "playlist/OpeningFiles.h"
#include "playlist/PlaylistFiles.h"
#include "profile/Profile.h"
#include "queue/HandOverQueue.h"
#include "video/VideoWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QSignalBlocker>
#include <QUrl>

namespace ovantis {
namespace {

// Px and Place turn the form's design positions, given in twips, into pixels.
constexpr int Px(int twips) { return TwipsToPixels(twips); }
constexpr QRect Place(int left, int top, int width, int height) { return TwipsRect(left, top, width, height); }

constexpr int kTickMilliseconds = 300;
// Timer3 runs every 200 ms, so ten rounds give up after about two seconds.
constexpr int kBringToFrontRounds = 10;

} // namespace

Form2::Form2(MediaComponent& media, VideoWindow& video, QString settingsFile, QString programFolder, int uiLanguage)
    : QWidget(nullptr)
    , media_(media)
    , video_(video)
    , settingsFile_(std::move(settingsFile))
    , programFolder_(std::move(programFolder))
    , uiLanguage_(uiLanguage)
    , bookmarkIndicator_(std::make_unique<Form4>())
{
    setWindowTitle(QStringLiteral("!Ovantis!"));
    setFixedSize(Px(3000), Px(6195));
    setGeometry(Px(45), Px(780), Px(3000), Px(6195));
    setAcceptDrops(true);
    // The engine must exist before BuildControls, whose ButtonsChanged asks it for the button
    // states. BuildMenus then hangs menus on buttons that BuildControls made, and LoadSettings
    // fills the add-ins menu that BuildMenus made.
    engine_ = std::make_unique<PlaybackEngine>(playlist_, rows_, video_, *this, settingsFile_, programFolder_);
    BuildControls();
    BuildMenus();
    SetTexts();
    LoadSettings();

    timer1_.setInterval(kTickMilliseconds);
    connect(&timer1_, &QTimer::timeout, this, [this] { engine_->Tick(); });
    // timer1 stays active for as long as the program runs; closeEvent uses that to tell a user's
    // close from the program's own exit.
    timer1_.start();
    timer2_.setInterval(100);
    // Single-shot: each start runs the engine's Timer2 once, 100 ms later.
    timer2_.setSingleShot(true);
    connect(&timer2_, &QTimer::timeout, this, [this] { engine_->Timer2(); });
    timer3_.setInterval(200);
    // Not started here; ShowMainWindow starts it and BringToFront stops it.
    connect(&timer3_, &QTimer::timeout, this, &Form2::BringToFront);
}

Form2::~Form2() = default;

slider::TrackSlider* Form2::Slider(int number) const
{
    // Any number other than 1 or 2 gives the third slider.
    return number == 1 ? slider1_ : number == 2 ? slider2_ : slider3_;
}

void Form2::BuildControls()
{
    auto button = [this](ButtonPicture picture, QRect place) {
        auto* b = new PictureButton(picture, this);
        b->setGeometry(place);
        return b;
    };
    image8_ = button(ButtonPicture::OpenClip, Place(0, 0, 435, 435));
    image14_ = button(ButtonPicture::OpenFile, Place(420, 0, 435, 435));
    image9_ = button(ButtonPicture::New, Place(840, 0, 435, 435));
    image10_ = button(ButtonPicture::Tools, Place(1260, 0, 435, 435));
    image11_ = button(ButtonPicture::Help, Place(1680, 0, 435, 435));
    image12_ = button(ButtonPicture::Minimise, Place(2160, 0, 435, 435));
    image13_ = button(ButtonPicture::Close, Place(2580, 0, 435, 435));
    image1_ = button(ButtonPicture::Logo, Place(0, 600, 240, 240));
    image2_ = button(ButtonPicture::Find, Place(2640, 600, 240, 240));
    image5_ = button(ButtonPicture::Play, Place(960, 4680, 360, 360));
    image3_ = button(ButtonPicture::Pause, Place(1320, 4680, 360, 360));
    image4_ = button(ButtonPicture::Stop, Place(1680, 4680, 360, 360));
    button(ButtonPicture::Quiet, Place(0, 5115, 360, 360));
    button(ButtonPicture::Loud, Place(2520, 5115, 360, 360));
    button(ButtonPicture::Left, Place(0, 5475, 360, 360));
    button(ButtonPicture::Right, Place(2520, 5475, 360, 360));
    // Separator lines at these twip heights, each 2 pixels high and the form's full width.
    for (const int top : {480, 4200, 5070, 5880}) {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setGeometry(0, Px(top), Px(3000), 2);
    }

    text1_ = new QLineEdit(this);
    text1_->setGeometry(Place(360, 600, 2175, 285));
    connect(text1_, &QLineEdit::returnPressed, this, &Form2::FindNext);
    text2_ = new QLineEdit(this);
    text2_->setGeometry(Place(0, 5925, 3015, 285));

    list1_ = new QListWidget(this);
    list1_->setGeometry(Place(120, 960, 2775, 3210));
    list1_->setSelectionMode(QAbstractItemView::MultiSelection);
    list1_->setMouseTracking(true);
    list1_->setUniformItemSizes(true); // every row is one line: long playlists lay out at once
    // The viewport, not the list, receives mouse moves; eventFilter uses them to set each row's
    // tool tip.
    list1_->viewport()->installEventFilter(this);
    list1_->installEventFilter(this); // the window's keys work while the list has the focus
    list1_->setAcceptDrops(false); // drops land on the window, which adds them
    connect(list1_, &QListWidget::itemDoubleClicked, this, &Form2::ListDoubleClicked);
    // Copies the list's selection into the rows, only as far as both hold rows, so a list and rows
    // of different lengths never index past either.
    connect(list1_, &QListWidget::itemSelectionChanged, this, [this] {
        for (int row = 0; row < list1_->count() && row < int(rows_.Rows().size()); ++row)
            rows_.Rows()[std::size_t(row)].selected = list1_->item(row)->isSelected();
    });
    connect(list1_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row == 0) { // a click on the first row leaves no row current
            list1_->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
            rows_.SetCurrentRow(-1);
            return;
        }
        rows_.SetCurrentRow(row);
    });

    label1_ = new QLabel(QStringLiteral("000000.000"), this);
    label1_->setGeometry(Place(0, 4800, 975, 255));
    label2_ = new QLabel(QStringLiteral("000000.00"), this);
    label2_->setGeometry(Place(2040, 4800, 855, 255));

    // Each slider's model takes its maximum before its value, so the value is never held against a
    // smaller default range.
    auto slider = [this](QRect place, double max, double value) {
        auto* s = new slider::TrackSlider(this);
        s->setGeometry(place);
        s->Model().SetMax(max);
        s->Model().SetValue(value);
        return s;
    };
    slider1_ = slider(Place(0, 4320, 2895, 375), 100, 0);
    // Volume starts at the top and moves by 5 on a large step; LoadSettings may replace the value
    // with the saved volume.
    slider2_ = slider(Place(360, 5160, 2055, 375), 100, 100);
    slider2_->Model().SetLargeChange(5);
    slider3_ = slider(Place(360, 5520, 2055, 375), 100, 0);

    connect(slider1_, &slider::TrackSlider::Change, this, [this] { engine_->Slider1_Change(); });
    connect(slider1_, &slider::TrackSlider::Click, this, [this] { engine_->changeValue(); });
    connect(slider1_, &slider::TrackSlider::Scroll, this, [this] { engine_->Slider1_Scroll(); });
    // Change and Scroll share one handler, so volume and balance follow the thumb while it is
    // dragged as well as when it is released.
    const auto volumeMoved = [this] { ApplyVolume(int(slider2_->Model().Value())); };
    connect(slider2_, &slider::TrackSlider::Change, this, volumeMoved);
    connect(slider2_, &slider::TrackSlider::Scroll, this, volumeMoved);
    const auto balanceMoved = [this] {
        const int value = int(slider3_->Model().Value());
        // Each balance move is saved at once and then passed to the media through
        // BalanceForSlider.
        PutProfileString(u"save", u"balance", QString::number(value), settingsFile_);
        media_.SetBalance(BalanceForSlider(value));
    };
    connect(slider3_, &slider::TrackSlider::Change, this, balanceMoved);
    connect(slider3_, &slider::TrackSlider::Scroll, this, balanceMoved);

    connect(image5_, &PictureButton::clicked, this, [this] { engine_->PressPlay(); });
    connect(image3_, &PictureButton::clicked, this, [this] { engine_->PressPause(); });
    connect(image4_, &PictureButton::clicked, this, [this] { engine_->PressStop(); });
    connect(image12_, &PictureButton::clicked, this, &QWidget::showMinimized);
    connect(image13_, &PictureButton::clicked, this, &Form2::CloseButton);
    connect(image2_, &PictureButton::clicked, this, &Form2::FindNext);
    connect(image14_, &PictureButton::clicked, this, [this] {
        // The picker leaves its choice in PickedFiles; an empty list means nothing was picked, and
        // only the first file opens as a document.
        ShowOpenPicker(QStringLiteral("*.ovl;*.ovg"), false, settingsFile_);
        if (!PickedFiles.isEmpty())
            OpenDocument(PickedFiles.first());
    });
    connect(image8_, &PictureButton::clicked, this, [this] {
        ShowOpenPicker(BuildMediaPattern(settingsFile_), true, settingsFile_);
        if (!PickedFiles.isEmpty())
            OpenClips(PickedFiles);
    });
    // Gives Play, Pause and Stop their first active or inactive look from the engine.
    ButtonsChanged();
}

void Form2::BuildMenus()
{
    // Language 1 is English; every other value gives the Russian texts.
    const bool english = uiLanguage_ == 1;
    create_ = new QMenu(QStringLiteral("1"), this);
    create_->addAction(english ? QStringLiteral("&Packet...") : QStringLiteral("&Пакет..."), this, [this] {
        // The editor runs modally; after it closes, OpenEditorResult picks up the temporary file
        // it was to write in the program folder.
        Form5 editor(settingsFile_, programFolder_, uiLanguage_, this);
        editor.exec();
        OpenEditorResult(programFolder_ + QStringLiteral("temp.ovl"));
    });
    create_->addAction(english ? QStringLiteral("&Group...") : QStringLiteral("&Группу..."), this, [this] {
        Form6 editor(settingsFile_, programFolder_, uiLanguage_, this);
        editor.exec();
        OpenEditorResult(programFolder_ + QStringLiteral("temp.ovg"));
    });
    tools_ = new QMenu(QStringLiteral("2"), this);
    tools_->addAction(english ? QStringLiteral("&Options") : QStringLiteral("&Опции"));
    // StartProgram does nothing when the program is missing or not executable.
    tools_->addAction(QStringLiteral("&Disc Maker"), this, [this] { StartProgram(programFolder_ + "discmaker"); });
    addIns_ = tools_->addMenu(english ? QStringLiteral("&Add-ins") : QStringLiteral("&Дополнения"));
    help_ = new QMenu(QStringLiteral("3"), this);
    help_->addAction(english ? QStringLiteral("&Documentation") : QStringLiteral("&Документация"), this, [this] {
        const QString page = programFolder_ + (uiLanguage_ == 1 ? "help_eng.htm" : "help_rus.htm");
        QDesktopServices::openUrl(QUrl::fromLocalFile(page));
    });
    help_->addAction(english ? QStringLiteral("&Tutorial") : QStringLiteral("&Учебник"), this,
                     [this] { StartProgram(programFolder_ + "tutorial"); });
    help_->addAction(english ? QStringLiteral("&About") : QStringLiteral("&О программе"), this, [this] {
        auto* about = new Form9(uiLanguage_, this);
        about->show();
    });
    // Each menu opens just below the bottom-left corner of its button.
    const auto popUp = [](PictureButton* button, QMenu* menu) {
        QObject::connect(button, &PictureButton::clicked, menu,
                         [button, menu] { menu->popup(button->mapToGlobal(QPoint(0, button->height()))); });
    };
    popUp(image9_, create_);
    popUp(image10_, tools_);
    popUp(image11_, help_);
}

void Form2::SetTexts()
{
    const bool english = uiLanguage_ == 1;
    const auto text = [english](const char* en, const char* ru) {
        return english ? QString::fromUtf8(en) : QString::fromUtf8(ru);
    };
    image8_->setToolTip(text("Open clip...", "Открыть клип..."));
    image9_->setToolTip(text("New...", "Новый..."));
    image10_->setToolTip(text("Tools...", "Инструменты..."));
    image11_->setToolTip(text("Help...", "Помощь..."));
    image12_->setToolTip(text("Minimize button", "Кнопка свернуть"));
    image13_->setToolTip(text("Close button", "Кнопка закрыть"));
    image14_->setToolTip(text("Open file...", "Открыть файл..."));
    list1_->setToolTip(QStringLiteral("Playlist"));
    label1_->setToolTip(text("Current time", "Текущее время"));
    label2_->setToolTip(text("Length of clip", "Длина клипа"));
    slider2_->setToolTip(text("Volume", "Громкость"));
    slider3_->setToolTip(text("Balance", "Баланс"));
    text2_->setToolTip(text("Current clip", "Текущий клип"));
    text1_->setToolTip(text("Find text", "Искать текст"));
    image2_->setToolTip(text("Find", "Поиск"));
}

void Form2::LoadSettings()
{
    // The saved volume is used only when SliderForSavedVolume turns it into a slider value.
    if (const std::optional<int> volume = SliderForSavedVolume(GetProfileString(u"save", u"volume", settingsFile_)))
        slider2_->Model().SetValue(*volume);
    const QString balance = GetProfileString(u"save", u"balance", settingsFile_);
    // With no saved balance the slider keeps its starting value of 0.
    if (!balance.isEmpty())
        slider3_->Model().SetValue(LenientNumber(balance));

    // The add-ins menu: entry 0 always, then one for each further add-in.
    const bool english = uiLanguage_ == 1;
    const auto caption = [&](int i) {
        return GetProfileString(u"add-ins", (english ? QStringLiteral("namee%1") : QStringLiteral("namer%1")).arg(i),
                                settingsFile_);
    };
    const QString first = caption(1);
    // "(No Add-ins)" shows only when both the first caption and the count are empty; otherwise
    // entry 0 shows the first caption, even an empty one. Either way entry 0 runs the program
    // under path1.
    addIns_->addAction(first.isEmpty() && GetProfileString(u"add-ins", u"num", settingsFile_).isEmpty()
                           ? QStringLiteral("(No Add-ins)")
                           : first,
                       this, [this] { StartProgram(AddInProgram(0)); });
    // Capped at 1000 entries. For example, num 3 adds the captions numbered 2 and 3, which run
    // path2 and path3; a count below 2 adds nothing.
    const int count = int(std::min(LenientNumber(GetProfileString(u"add-ins", u"num", settingsFile_)), 1000.0));
    for (int i = 2; i <= count; ++i)
        addIns_->addAction(caption(i), this, [this, i] { StartProgram(AddInProgram(i - 1)); });
}

QString Form2::AddInProgram(int index) const
{
    // Index 0 reads "path1". Backslashes become slashes, and the path is taken within the program
    // folder; an empty path stays empty, which StartProgram then ignores.
    QString path = GetProfileString(u"add-ins", QStringLiteral("path%1").arg(index + 1), settingsFile_);
    path.replace(u'\\', u'/');
    return path.isEmpty() ? QString() : programFolder_ + path;
}

void Form2::StartProgram(const QString& program, const QStringList& arguments)
{
    // Started detached, with the program folder as its working folder, so the add-in outlives
    // nothing here and finds its files relative to that folder.
    if (!program.isEmpty() && QFileInfo(program).isExecutable())
        QProcess::startDetached(program, arguments, programFolder_);
}

QString Form2::Label1Text() const { return label1_->text(); }
QString Form2::Label2Text() const { return label2_->text(); }
QString Form2::Text2Text() const { return text2_->text(); }

void Form2::ApplyVolume(int sliderValue)
{
    // The video window sees the raw slider value; the media gets the computed volume rounded down,
    // while the settings keep it unrounded.
    video_.FollowVolumeSlider(std::int16_t(sliderValue));
    const double volume = VolumeForSlider(sliderValue);
    media_.SetVolume(int(std::floor(volume)));
    PutProfileString(u"save", u"volume", NumberToText(volume), settingsFile_);
}

void Form2::ShowPlaylist()
{
    rows_.ShowPlaylist(playlist_);
    QStringList texts;
    texts.reserve(qsizetype(rows_.Rows().size()));
    for (const ListRow& row : rows_.Rows())
        texts << row.text;
    // With signals blocked, selectAll does not start the selection handler that would copy the
    // selection back into the rows.
    const QSignalBlocker quiet(list1_); // the rows already know they are all selected
    // Updates are off while the list is rebuilt, so it repaints once instead of once for each row.
    list1_->setUpdatesEnabled(false);
    list1_->clear();
    list1_->addItems(texts);
    list1_->selectAll();
    list1_->setUpdatesEnabled(true);
}

void Form2::ShowCurrentRow(int row)
{
    const QSignalBlocker quiet(list1_); // the rows know their current row already
    // A row out of range clears the current row without changing the selection.
    if (row < 0 || row >= list1_->count()) {
        list1_->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    } else {
        // Select adds the row to the multi-selection rather than replacing it.
        list1_->setCurrentRow(row, QItemSelectionModel::Select);
        list1_->scrollToItem(list1_->item(row));
    }
}

void Form2::ListDoubleClicked()
{
    const int row = list1_->currentRow();
    if (row < 0)
        return;
    list1_->item(row)->setSelected(true); // the double click toggled it
    // ItemOf gives the row's packet and item number, or nothing for a row that is not a clip; only
    // a clip starts playing.
    if (const auto item = rows_.ItemOf(row)) {
        std::int16_t packet = std::int16_t(item->first), number = std::int16_t(item->second);
        engine_->ListClick(packet, number);
    }
}

void Form2::FindNext()
{
    // Find gives a negative row when nothing matches, and then the list stays as it is.
    const int row = rows_.Find(text1_->text());
    if (row >= 0)
        ShowCurrentRow(row);
}

void Form2::OpenDocument(const QString& path)
{
    // A name ending in "l" (any case) is a packet, anything else a group; a file that cannot
    // be read changes nothing.
    const bool loaded = path.endsWith(u'l', Qt::CaseInsensitive) ? LoadPacketFile(playlist_, path)
                                                                 : LoadGroupFile(playlist_, path);
    if (loaded)
        StartFromTheTop();
}

void Form2::OpenEditorResult(const QString& temporaryFile)
{
    // Nothing happens when the editor reported no result or left no file.
    if (!EditorResult || !QFileInfo::exists(temporaryFile))
        return;
    // The extension chooses the loader: ".ovl" is a packet, anything else a group.
    const bool loaded = temporaryFile.endsWith(QLatin1String(".ovl")) ? LoadPacketFile(playlist_, temporaryFile)
                                                                     : LoadGroupFile(playlist_, temporaryFile);
    if (loaded) {
        ShowPlaylist();
        if (OptionIsOn(settingsFile_, u"as"))
            PlayFirstItem();
    }
    // The temporary file is removed whether or not it loaded.
    QFile::remove(temporaryFile);
}

void Form2::OpenClips(const QStringList& paths)
{
    LoadLooseFiles(playlist_, paths);
    StartFromTheTop();
}

void Form2::StartFromTheTop()
{
    // Both the current item and the current packet go back to 1 before the list is redrawn.
    engine_->CurrentItem = engine_->CurrentPacket = 1;
    ShowPlaylist();
    if (OptionIsOn(settingsFile_, u"as"))
        PlayFirstItem();
}

void Form2::PlayFirstItem()
{
    std::int16_t packet = 1, item = 1;
    engine_->ListClick(packet, item);
}

void Form2::DropFiles(const QStringList& paths)
{
    bool groupLoaded = false;
    for (const QString& path : paths)
        groupLoaded = AddToPlaylist(playlist_, path) || groupLoaded;
    FinishOpening(groupLoaded, false);
}

void Form2::OpenHandOverQueue()
{
    if (OptionIsOn(settingsFile_, u"nc"))
        ShowMainWindow();
    engine_->OpenedFromCommandLine = true;
    const QStringList entries = TakeQueuedCommandLines(settingsFile_);
    const bool replaced = OpenQueuedCommandLines(playlist_, entries, BuildMediaPattern(settingsFile_));
    FinishOpening(replaced, true);
}

void Form2::FinishOpening(bool groupLoaded, bool fromQueue)
{
    ShowPlaylist();
    PlaybackEngine& engine = *engine_;
    if (OptionIsOn(settingsFile_, u"as")) {
        // With "as" on, the first item plays when nothing was current (both 0) or when a group
        // replaced the playlist.
        if ((engine.CurrentItem == 0 && engine.CurrentPacket == 0) || groupLoaded)
            PlayFirstItem();
    } else if (video_.GetPlayState() != kNotLoaded) {
        video_.StopIfRunning();
        engine.SetValue(0);
        LetEventsRun();
        label1_->setText(QStringLiteral("0.00"));
        if (!fromQueue)
            text2_->clear();
        else {
            // From the hand-over queue, the engine's pause state is used to leave Play enabled and
            // Pause disabled.
            engine.PressPause(); // Play enabled, Pause disabled
            text1_->clear();
        }
    }
}

EngineView::WindowState Form2::State() const
{
    if (isMinimized())
        return WindowState::Minimised;
    if (isMaximized())
        return WindowState::Maximised;
    return WindowState::Normal;
}

void Form2::SetLabel1(const QString& text) { label1_->setText(text); }
void Form2::SetLabel2(const QString& text) { label2_->setText(text); }
void Form2::SetText2(const QString& text) { text2_->setText(text); }
void Form2::MoveSlider1(int value) { slider1_->Model().SetValue(value); }
int Form2::Slider1Value() const { return int(slider1_->Model().Value()); }
void Form2::MoveSlider2(int value) { slider2_->Model().SetValue(value); }

void Form2::ShowBookmarkIndicator() { bookmarkIndicator_->Flash(); }

void Form2::ShowMainWindow()
{
    show();
    // The round counter restarts so each show gets the full ten tries.
    timer3Rounds_ = 0;
    timer3_.start();
}

void Form2::BringToFront()
{
    // Timer3: shown normally and made the foreground window, within a bounded number of tries.
    video_.SetVideoWindowVisible(true);
    showNormal();
    raise();
    activateWindow();
    // Example: the window becomes active on the third round, or after ten 200 ms rounds the timer
    // stops anyway.
    if (isActiveWindow() || ++timer3Rounds_ >= kBringToFrontRounds)
        timer3_.stop();
}

void Form2::ButtonsChanged()
{
    // Each transport picture's look follows whether the engine enables that action.
    image5_->SetActive(engine_->PlayEnabled());
    image3_->SetActive(engine_->PauseEnabled());
    image4_->SetActive(engine_->StopEnabled());
}

void Form2::LetEventsRun() { QCoreApplication::processEvents(); }

void Form2::CloseButton()
{
    // With the "nc" option the Close button only hides the window and empties the player, so the
    // program keeps running for the hand-over queue to reopen it.
    if (OptionIsOn(settingsFile_, u"nc")) {
        hide();
        video_.StopIfRunning();
        video_.OpenClip(QString());
        video_.SetVideoWindowVisible(false);
        slider1_->Model().SetValue(0);
        label1_->setText(QStringLiteral("000000,000"));
        label2_->setText(QStringLiteral("000000,00"));
        engine_->Reset();
        playlist_.packets.clear();
        rows_.Clear();
        list1_->clear();
        return;
    }
    // Otherwise the program exits: pending events run, the clip stops, the video window is polled
    // and temp.ovc is removed before ExitProgram.
    LetEventsRun();
    video_.StopIfRunning();
    video_.PollVideoWindow();
    QFile::remove(programFolder_ + QStringLiteral("temp.ovc"));
    ExitProgram();
}

void Form2::ExitProgram()
{
    // timer1 stops first, so the close events that closeAllWindows sends are accepted by
    // closeEvent instead of going back to CloseButton.
    timer1_.stop();
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void Form2::closeEvent(QCloseEvent* event)
{
    // The window manager's close button does what the Close picture button does.
    if (!QCoreApplication::closingDown() && timer1_.isActive()) {
        // Ignored, because CloseButton may hide the window and go on running.
        event->ignore();
        CloseButton();
        return;
    }
    event->accept();
}

void Form2::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // When the main window is activated, the video window is raised first and the main window
    // then, so the main window stays on top of it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && videoWindowWidget_
        && videoWindowWidget_->isVisible()) {
        videoWindowWidget_->raise();
        raise();
    }
    // The first activation happens once: it polls the video window and emits FirstActivated.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activatedOnce_) {
        activatedOnce_ = true;
        video_.PollVideoWindow();
        emit FirstActivated();
    }
}

void Form2::SeekBy(double seconds)
{
    const double target = LenientNumber(video_.GetPosition()) + seconds;
    // A target outside the clip is ignored: at 30 s, seeking back 60 gives -30, so nothing moves.
    if (target >= 0 && target <= LenientNumber(video_.GetLength()))
        video_.SeekTo(NumberToText(target));
}

void Form2::SaveBookmark()
{
    const Clip* clip = engine_->CurrentClip();
    if (!clip)
        return;
    const QString position = video_.GetPosition();
    // The bookmark is saved under the clip's text in the "pos" section, so one position is kept
    // per clip text and a new one replaces the old.
    PutProfileString(u"pos", clip->text, position, settingsFile_);
    ShowBookmarkIndicator();
    video_.AcknowledgeBookmark(position);
}

void Form2::GoToBookmark()
{
    const Clip* clip = engine_->CurrentClip();
    if (!clip)
        return;
    const QString bookmark = GetProfileString(u"pos", clip->text, settingsFile_);
    if (bookmark.isEmpty())
        return;
    // A running clip is paused, moved and played again; in any other state it is only moved.
    if (video_.GetPlayState() == kRunning) {
        video_.PauseIfRunning();
        video_.SeekTo(bookmark);
        video_.PlayClip();
    } else {
        video_.SeekTo(bookmark);
    }
}

void Form2::ToggleTopMost()
{
    topMost_ = !topMost_;
    // Changing a window flag hides the widget, so the geometry is kept and the window shown again.
    const QRect keep = geometry();
    setWindowFlag(Qt::WindowStaysOnTopHint, topMost_);
    setGeometry(keep);
    show();
}

void Form2::MainWindowKey(int keyCode)
{
    // Uppercase ASCII letters become lowercase, so 'K' (75) works as 'k' (107); other codes pass
    // through unchanged.
    const int key = (keyCode >= 'A' && keyCode <= 'Z') ? keyCode + ('a' - 'A') : keyCode;
    switch (key) {
    case '+': slider2_->Model().SetValue(slider2_->Model().Value() + 5); break;
    case '-': slider2_->Model().SetValue(slider2_->Model().Value() - 5); break;
    case 'b': SeekBy(-60); break;
    case 'm': SeekBy(60); break;
    case 'f': video_.SetFullScreen(true); break;
    case 'n': video_.SetFullScreen(false); break;
    case 'k': SaveBookmark(); break;
    case 'l': GoToBookmark(); break;
    case 'p': video_.PauseIfRunning(); break;
    case 'r': video_.PlayClip(); break;
    case 's': video_.StopIfRunning(); break;
    case 't': ToggleTopMost(); break;
    default: break;
    }
}

void Form2::keyPressEvent(QKeyEvent* event)
{
    // Only keys that give exactly one character reach the player's keys; others get the default
    // handling.
    if (event->text().size() == 1)
        MainWindowKey(event->text().front().unicode());
    else
        QWidget::keyPressEvent(event);
}

void Form2::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags that carry URLs are accepted; dropEvent then keeps just the local files among
    // them.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void Form2::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    DropFiles(paths);
}

bool Form2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list1_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Printable keys without Ctrl become player keys and are eaten, so the list keeps only its
        // arrows, Home, End and Ctrl shortcuts.
        if (key->text().size() == 1 && key->text().front().isPrint() && !(key->modifiers() & Qt::ControlModifier)) {
            MainWindowKey(key->text().front().unicode());
            return true;
        }
    }
    if (watched == list1_->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const auto* move = static_cast<QMouseEvent*>(event);
            // The first row, and empty space where itemAt gives no item (row -1), leave the tool
            // tip as it was.
            const int row = list1_->row(list1_->itemAt(move->position().toPoint()));
            if (row >= 1)
                list1_->setToolTip(PlaylistRows::TipText(list1_->item(row)->text()));
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ovantis
