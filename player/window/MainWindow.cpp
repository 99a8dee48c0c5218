/*
 * The player's main window lays out fixed-size picture buttons, sliders, a find box, a title box
 * and a playlist view, and owns the PlaybackEngine that does the playing. User actions go to the
 * engine, and the engine reports back through this window's label, slider, title and state
 * methods. A 300 ms timer ticks the engine, and media component events reach it through queued
 * connections. The playlist data lives in playlist_ and rows_: PlaylistModel is rebuilt from
 * rows_, and selection changes in the view are copied back into rows_ except while showingRows_ is
 * set. Pickers, drops, editor results and the hand-over queue all load into playlist_, re-list it,
 * and may start the first item when the AutoStart switch is on.
 */
#include "MainWindow.h"

#include "PictureButton.h"
#include "PlaylistModel.h"
#include "SmallWindows.h"
#include "VolumeFormulas.h"

#include "TrackSlider.h"
#include "media/MediaComponent.h"
#include "numbers/Numbers.h"
#include "paths/Paths.h"
#include "editors/EditorResult.h"
#include "engine/PlaybackLog.h"
#include "editors/GroupEditorWindow.h"
#include "editors/PacketEditorWindow.h"
#include "window/DocumentationPage.h"
#include "options/OptionsWindow.h"
#include "pickers/Pickers.h"
#include "platform/NativeFileName.h"
#include "platform/WindowPlacement.h"
#include "playlist/OpeningFiles.h"
#include "playlist/PlaylistFiles.h"
#include "profile/Profile.h"
#include "profile/SettingKeys.h"
#include "queue/HandOverQueue.h"
#include "video/VideoWindow.h"
#include "options/Switches.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QScopedValueRollback>
#include <QUrl>

namespace ovantis {
namespace {

// The layout is given in twips, and every geometry below goes through these two helpers to become
// pixels.
constexpr int Px(int twips) { return TwipsToPixels(twips); }
constexpr QRect Place(int left, int top, int width, int height) { return TwipsRect(left, top, width, height); }

// The period of the engine's Tick, which drives playback progress and the labels.
constexpr int kTickMilliseconds = 300;
// BringToFront gives up after this many rounds of its 200 ms timer, which is about two seconds.
constexpr int kBringToFrontRounds = 10;

} // namespace

// The order of steps matters here: the engine must exist before BuildControls, and the menus must
// exist before LoadSettings fills the add-ins menu.
MainWindow::MainWindow(MediaComponent& media, VideoWindow& video, QString settingsFile, QString programFolder, int uiLanguage)
    : QWidget(nullptr)
    , media_(media)
    , video_(video)
    , settingsFile_(std::move(settingsFile))
    , programFolder_(std::move(programFolder))
    , uiLanguage_(uiLanguage)
    , bookmarkIndicator_(std::make_unique<BookmarkIndicator>())
{
    setWindowTitle(QStringLiteral("!Ovantis!"));
    setFixedSize(Px(3000), Px(6195));
    setGeometry(Px(45), Px(780), Px(3000), Px(6195));
    setAcceptDrops(true);
    // This has to come before BuildControls, because ButtonsChanged at the end of BuildControls
    // asks engine_ for the button states.
    engine_ = std::make_unique<PlaybackEngine>(playlist_, rows_, video_, *this, settingsFile_, programFolder_);
    BuildControls();
    playlistView_->setFocus(); // the window's keys act from the start, not typed into the find box
    BuildMenus();
    SetTexts();
    // LoadSettings needs volumeSlider_ and balanceSlider_ from BuildControls, and addIns_ from
    // BuildMenus.
    LoadSettings();

    playbackTimer_.setInterval(kTickMilliseconds);
    // Each tick moves the engine first and only then tells listeners through Ticked, so they see
    // the state after the tick.
    connect(&playbackTimer_, &QTimer::timeout, this, [this] {
        engine_->Tick();
        emit Ticked();
    });
    playbackTimer_.start();
    // What the component reports moves the engine on at once, after the video window's
    // own handlers have seen it.
    for (auto signal : {&MediaComponent::OpenComplete, &MediaComponent::OpenFailed, &MediaComponent::ClipFollowed})
        connect(&media_, signal, this, [this] { engine_->OnVideoEvent(); }, Qt::QueuedConnection);
    // Position changes drive the engine through the same queued path as the open and follow
    // events.
    connect(&media_, &MediaComponent::PositionChange, this, [this] { engine_->OnVideoEvent(); }, Qt::QueuedConnection);
    // This timer fires the engine's reselect step once, 100 ms after it is started.
    reselectTimer_.setInterval(100);
    reselectTimer_.setSingleShot(true);
    connect(&reselectTimer_, &QTimer::timeout, this, [this] { engine_->OnReselectTimer(); });
    // This timer repeats every 200 ms until BringToFront stops it.
    bringToFrontTimer_.setInterval(200);
    connect(&bringToFrontTimer_, &QTimer::timeout, this, &MainWindow::BringToFront);
}

MainWindow::~MainWindow() = default;

// Creates every child widget at its twip position and wires each one to the engine or to a window
// method. Qt deletes the children along with the window.
void MainWindow::BuildControls()
{
    auto button = [this](ButtonPicture picture, QRect place) {
        auto* b = new PictureButton(picture, this);
        b->setGeometry(place);
        return b;
    };
    openClipButton_ = button(ButtonPicture::OpenClip, Place(0, 0, 435, 435));
    openFileButton_ = button(ButtonPicture::OpenFile, Place(420, 0, 435, 435));
    createMenuButton_ = button(ButtonPicture::New, Place(840, 0, 435, 435));
    toolsMenuButton_ = button(ButtonPicture::Tools, Place(1260, 0, 435, 435));
    helpMenuButton_ = button(ButtonPicture::Help, Place(1680, 0, 435, 435));
    minimiseButton_ = button(ButtonPicture::Minimise, Place(2160, 0, 435, 435));
    closeButton_ = button(ButtonPicture::Close, Place(2580, 0, 435, 435));
    // The logo and the pictures at the ends of the volume and balance sliders only decorate.
    const auto decoration = [this](ButtonPicture picture, QRect place) {
        auto* label = new QLabel(this);
        label->setGeometry(place);
        label->setAlignment(Qt::AlignCenter);
        // The picture is drawn square, at the shorter side of its rectangle, so a 240 by 240 twip
        // place gets a picture 240 twips across.
        label->setPixmap(DrawButtonPicture(picture, std::min(place.width(), place.height()), true, devicePixelRatioF()));
        return label;
    };
    logo_ = decoration(ButtonPicture::Logo, Place(0, 600, 240, 240));
    findButton_ = button(ButtonPicture::Find, Place(2640, 600, 240, 240));
    playButton_ = button(ButtonPicture::Play, Place(960, 4680, 360, 360));
    pauseButton_ = button(ButtonPicture::Pause, Place(1320, 4680, 360, 360));
    stopButton_ = button(ButtonPicture::Stop, Place(1680, 4680, 360, 360));
    decoration(ButtonPicture::Quiet, Place(0, 5115, 360, 360));
    decoration(ButtonPicture::Loud, Place(2520, 5115, 360, 360));
    decoration(ButtonPicture::Left, Place(0, 5475, 360, 360));
    decoration(ButtonPicture::Right, Place(2520, 5475, 360, 360));
    for (const int top : {480, 4200, 5070, 5880}) {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setGeometry(0, Px(top), Px(3000), 2);
    }

    findBox_ = new QLineEdit(this);
    findBox_->setGeometry(Place(360, 600, 2175, 285));
    connect(findBox_, &QLineEdit::returnPressed, this, &MainWindow::FindNext);
    titleBox_ = new QLineEdit(this);
    titleBox_->setGeometry(Place(0, 5925, 3015, 285));

    playlistModel_ = new PlaylistModel(rows_, this);
    playlistView_ = new QListView(this);
    playlistView_->setModel(playlistModel_);
    playlistView_->setGeometry(Place(120, 960, 2775, 3210));
    // With MultiSelection a click toggles a row without clearing the others, so the selection
    // marks which rows play.
    playlistView_->setSelectionMode(QAbstractItemView::MultiSelection);
    playlistView_->setMouseTracking(true);
    playlistView_->setUniformItemSizes(true); // every row is one line: long playlists lay out at once
    // Filtering the viewport gives the mouse moves that eventFilter uses for the per-row tooltip.
    playlistView_->viewport()->installEventFilter(this);
    playlistView_->installEventFilter(this); // the window's keys work while the list has the focus
    playlistView_->setAcceptDrops(false); // drops land on the window, which adds them
    connect(playlistView_, &QListView::doubleClicked, this, &MainWindow::ListDoubleClicked);
    QItemSelectionModel* selection = playlistView_->selectionModel();
    // The view's selection is mirrored into the selected flags of rows_, one range at a time.
    connect(selection, &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                // When the window pushes rows into the view itself, rows_ already holds the state,
                // so this mirroring is skipped.
                if (showingRows_)
                    return;
                std::vector<ListRow>& rows = rows_.Rows();
                const auto mark = [&rows](const QItemSelection& ranges, bool selectedNow) {
                    for (const QItemSelectionRange& range : ranges)
                        for (int row = range.top(); row <= range.bottom() && row < int(rows.size()); ++row)
                            rows[std::size_t(row)].selected = selectedNow;
                };
                mark(deselected, false);
                mark(selected, true);
            });
    connect(selection, &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (showingRows_)
            return;
        // Clearing the current index brings this handler back with row -1, which takes the path at
        // the bottom and sets the same -1.
        if (current.row() == 0) { // a click on the first row leaves no row current
            playlistView_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
            rows_.SetCurrentRow(-1);
            return;
        }
        rows_.SetCurrentRow(current.row());
    });

    timeLabel_ = new QLabel(QStringLiteral("000000.000"), this);
    timeLabel_->setGeometry(Place(0, 4800, 975, 255));
    lengthLabel_ = new QLabel(QStringLiteral("000000.00"), this);
    lengthLabel_->setGeometry(Place(2040, 4800, 855, 255));
    // The labels keep their designed widths; where the desktop's font is wider than the
    // one they were measured for, a smaller size shows their whole designed text.
    for (QLabel* label : {timeLabel_, lengthLabel_}) {
        QFont font = label->font();
        while (QFontMetrics(font).horizontalAdvance(label->text()) > label->width() && font.pointSizeF() > 6)
            font.setPointSizeF(font.pointSizeF() - 0.5);
        label->setFont(font);
    }

    // Each slider gets its maximum and starting value here; LoadSettings may then replace the
    // volume and balance values.
    auto slider = [this](QRect place, double max, double value) {
        auto* s = new slider::TrackSlider(this);
        s->setGeometry(place);
        s->Model().SetMax(max);
        s->Model().SetValue(value);
        return s;
    };
    positionSlider_ = slider(Place(0, 4320, 2895, 375), 100, 0);
    volumeSlider_ = slider(Place(360, 5160, 2055, 375), 100, 100);
    // A large change of 5 is the same step as the '+' and '-' keys in MainWindowKey.
    volumeSlider_->Model().SetLargeChange(5);
    balanceSlider_ = slider(Place(360, 5520, 2055, 375), 100, 0);

    connect(positionSlider_, &slider::TrackSlider::Change, this, [this] { engine_->OnPositionSliderChange(); });
    connect(positionSlider_, &slider::TrackSlider::Click, this, [this] { engine_->changeValue(); });
    connect(positionSlider_, &slider::TrackSlider::Scroll, this, [this] { engine_->OnPositionSliderScroll(); });
    // Dragging and scrolling both pass the truncated slider value to ApplyVolume.
    const auto volumeMoved = [this] { ApplyVolume(int(volumeSlider_->Model().Value())); };
    connect(volumeSlider_, &slider::TrackSlider::Change, this, volumeMoved);
    connect(volumeSlider_, &slider::TrackSlider::Scroll, this, volumeMoved);
    // Balance is saved first and then sent to the media component, mapped from the slider by
    // BalanceForSlider.
    const auto balanceMoved = [this] {
        const int value = int(balanceSlider_->Model().Value());
        SaveLater(settings::kBalance, QString::number(value));
        media_.SetBalance(BalanceForSlider(value));
    };
    connect(balanceSlider_, &slider::TrackSlider::Change, this, balanceMoved);
    connect(balanceSlider_, &slider::TrackSlider::Scroll, this, balanceMoved);

    connect(playButton_, &PictureButton::clicked, this, [this] { engine_->PressPlay(); });
    connect(pauseButton_, &PictureButton::clicked, this, [this] { engine_->PressPause(); });
    connect(stopButton_, &PictureButton::clicked, this, [this] { engine_->PressStop(); });
    connect(minimiseButton_, &PictureButton::clicked, this, &QWidget::showMinimized);
    connect(closeButton_, &PictureButton::clicked, this, &MainWindow::CloseButton);
    connect(findButton_, &PictureButton::clicked, this, &MainWindow::FindNext);
    // The picker leaves its result in PickedFiles; only the first picked document is opened.
    connect(openFileButton_, &PictureButton::clicked, this, [this] {
        ShowOpenPicker(QStringLiteral("*.ovl;*.ovg"), false, settingsFile_);
        if (!PickedFiles.isEmpty())
            OpenDocument(PickedFiles.first());
    });
    connect(openClipButton_, &PictureButton::clicked, this, [this] {
        ShowOpenPicker(BuildMediaPattern(settingsFile_), true, settingsFile_);
        if (!PickedFiles.isEmpty())
            OpenClips(PickedFiles);
    });
    // Sets the first enabled look of Play, Pause and Stop from the engine.
    ButtonsChanged();

    // Tab walks the window from top to bottom, as it reads.
    QWidget* const order[] = {openClipButton_, openFileButton_, createMenuButton_, toolsMenuButton_,
                              helpMenuButton_, minimiseButton_, closeButton_, findBox_, findButton_,
                              playlistView_, positionSlider_, playButton_, pauseButton_, stopButton_,
                              volumeSlider_, balanceSlider_, titleBox_};
    // Each widget is chained to the one after it, so Tab follows the list above.
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// The Create, Tools and Help menus are popped up from their picture buttons; item texts depend on
// uiLanguage_.
void MainWindow::BuildMenus()
{
    // A language value of 1 means English; any other value gives the Russian texts.
    const bool english = uiLanguage_ == 1;
    create_ = new QMenu(QStringLiteral("1"), this);
    create_->addAction(english ? QStringLiteral("&Packet...") : QStringLiteral("&Пакет..."), this, [this] {
        // The editor runs modally, and its result file is opened only after exec returns.
        PacketEditorWindow editor(settingsFile_, programFolder_, uiLanguage_, this);
        editor.exec();
        OpenEditorResult(PacketEditorResultFile(settingsFile_));
    });
    create_->addAction(english ? QStringLiteral("&Group...") : QStringLiteral("&Группу..."), this, [this] {
        GroupEditorWindow editor(settingsFile_, programFolder_, uiLanguage_, this);
        editor.exec();
        OpenEditorResult(GroupEditorResultFile(settingsFile_));
    });
    tools_ = new QMenu(QStringLiteral("2"), this);
    tools_->addAction(english ? QStringLiteral("&Options") : QStringLiteral("&Опции"), this, [this] {
        // Options gets the folder of the settings file, with a trailing slash.
        OptionsWindow options(settingsFile_, programFolder_, QFileInfo(settingsFile_).absolutePath() + u'/', uiLanguage_, this);
        options.exec();
    });
    tools_->addAction(QStringLiteral("&Disc Maker"), this, [this] { StartProgram(programFolder_ + "discmaker"); });
    // This submenu is left empty here; LoadSettings fills it from the settings.
    addIns_ = tools_->addMenu(english ? QStringLiteral("&Add-ins") : QStringLiteral("&Дополнения"));
    help_ = new QMenu(QStringLiteral("3"), this);
    help_->addAction(english ? QStringLiteral("&Documentation") : QStringLiteral("&Документация"), this, [this] {
        const QString page = programFolder_ + (uiLanguage_ == 1 ? "help_eng.htm" : "help_rus.htm");
        OpenDocumentation(this, page, uiLanguage_ == 1);
    });
    help_->addAction(english ? QStringLiteral("&Tutorial") : QStringLiteral("&Учебник"), this,
                     [this] { StartProgram(programFolder_ + "tutorial"); });
    help_->addAction(english ? QStringLiteral("&About") : QStringLiteral("&О программе"), this, [this] {
        // One About window: asked for again, it comes to the front.
        if (!about_) {
            about_ = new AboutWindow(uiLanguage_, this);
            about_->setAttribute(Qt::WA_DeleteOnClose);
        }
        about_->show();
        about_->raise();
        about_->activateWindow();
    });
    // A menu opens at the pointer, so its first item lies just right of and below the click.
    const auto popUp = [](PictureButton* button, QMenu* menu) {
        // The menu is the connection's context, so the connection goes away if the menu is
        // destroyed.
        QObject::connect(button, &PictureButton::clicked, menu, [menu] { menu->popup(QCursor::pos()); });
    };
    popUp(createMenuButton_, create_);
    popUp(toolsMenuButton_, tools_);
    popUp(helpMenuButton_, help_);
}

void MainWindow::SetTexts()
{
    const bool english = uiLanguage_ == 1;
    const auto text = [english](const char* en, const char* ru) {
        return english ? QString::fromUtf8(en) : QString::fromUtf8(ru);
    };
    openClipButton_->setToolTip(text("Open clip...", "Открыть клип..."));
    createMenuButton_->setToolTip(text("New...", "Новый..."));
    toolsMenuButton_->setToolTip(text("Tools...", "Инструменты..."));
    helpMenuButton_->setToolTip(text("Help...", "Помощь..."));
    minimiseButton_->setToolTip(text("Minimize button", "Кнопка свернуть"));
    closeButton_->setToolTip(text("Close button", "Кнопка закрыть"));
    openFileButton_->setToolTip(text("Open file...", "Открыть файл..."));
    // This tooltip is replaced by the row text once the pointer moves over a row below the first.
    playlistView_->setToolTip(QStringLiteral("Playlist"));
    timeLabel_->setToolTip(text("Current time", "Текущее время"));
    lengthLabel_->setToolTip(text("Length of clip", "Длина клипа"));
    volumeSlider_->setToolTip(text("Volume", "Громкость"));
    balanceSlider_->setToolTip(text("Balance", "Баланс"));
    titleBox_->setToolTip(text("Current clip", "Текущий клип"));
    findBox_->setToolTip(text("Find text", "Искать текст"));
    findButton_->setToolTip(text("Find", "Поиск"));
    // Screen readers name the controls that carry no tooltip and the list, whose tooltip
    // follows the row under the pointer.
    playButton_->setAccessibleName(text("Play", "Воспроизвести"));
    pauseButton_->setAccessibleName(text("Pause", "Пауза"));
    stopButton_->setAccessibleName(text("Stop", "Стоп"));
    positionSlider_->setAccessibleName(text("Position", "Позиция"));
    playlistView_->setAccessibleName(text("Playlist", "Список"));
}

void MainWindow::LoadSettings()
{
    // While this flag is set, any save a slider change triggers goes through SaveLater's deferred
    // path.
    loadingSettings_ = true;
    // The saved volume is applied only when SliderForSavedVolume turns it into a slider value.
    if (const std::optional<int> volume = SliderForSavedVolume(GetSetting(settings::kVolume, settingsFile_)))
        volumeSlider_->Model().SetValue(*volume);
    const QString balance = GetSetting(settings::kBalance, settingsFile_);
    // With no saved balance, the slider stays at 0.
    if (!balance.isEmpty())
        balanceSlider_->Model().SetValue(LenientNumber(balance));
    loadingSettings_ = false;

    // The add-ins menu: entry 0 always, then one for each further add-in.
    const bool english = uiLanguage_ == 1;
    const auto caption = [&](int i) {
        return GetProfileString(settings::kAddIns, settings::AddInNameKey(i, english),
                                settingsFile_);
    };
    const QString first = caption(1);
    // Entry 0 is always added and takes its caption from key 1. It reads "(No Add-ins)" only when
    // both that caption and the count are empty. Even then it runs AddInProgram(0), and
    // StartProgram ignores an empty path.
    addIns_->addAction(first.isEmpty() && GetSetting(settings::kAddInCount, settingsFile_).isEmpty()
                           ? QStringLiteral("(No Add-ins)")
                           : first,
                       this, [this] { StartProgram(AddInProgram(0)); });
    // The count is capped at 1000. Entries start at 2, so a count of 3 adds captions 2 and 3,
    // which run AddInProgram(1) and AddInProgram(2).
    const int count = int(std::min(LenientNumber(GetSetting(settings::kAddInCount, settingsFile_)), 1000.0));
    for (int i = 2; i <= count; ++i)
        addIns_->addAction(caption(i), this, [this, i] { StartProgram(AddInProgram(i - 1)); });
}

// Takes a zero-based index and reads one-based keys. The stored path becomes relative to
// programFolder_ with forward slashes, and an empty entry gives an empty string.
QString MainWindow::AddInProgram(int index) const
{
    QString path = GetProfileString(settings::kAddIns, settings::AddInPathKey(index + 1), settingsFile_);
    path.replace(u'\\', u'/');
    return path.isEmpty() ? QString() : programFolder_ + path;
}

void MainWindow::StartProgram(const QString& program, const QStringList& arguments)
{
    // Nothing happens for an empty or non-executable path. A started program runs detached, with
    // programFolder_ as its working directory.
    if (!program.isEmpty() && QFileInfo(program).isExecutable())
        QProcess::startDetached(program, arguments, programFolder_);
}

QString MainWindow::TimeLabelText() const { return timeLabel_->text(); }
QString MainWindow::LengthLabelText() const { return lengthLabel_->text(); }
QString MainWindow::TitleBoxText() const { return titleBox_->text(); }

// The video window follows the raw slider value, and the media component gets the floored result
// of VolumeForSlider. The saved text keeps the unfloored number.
void MainWindow::ApplyVolume(int sliderValue)
{
    video_.FollowVolumeSlider(std::int16_t(sliderValue));
    const double volume = VolumeForSlider(sliderValue);
    media_.SetVolume(int(std::floor(volume)));
    SaveLater(settings::kVolume, NumberToText(volume));
}

// What the sliders take from the settings at load is written back once the window is up:
// the value came from the same file, so nothing is lost if the player ends before, and the
// first window does not wait for the disk. A move by the user is written at once.
void MainWindow::SaveLater(SettingKey key, const QString& value)
{
    if (!loadingSettings_) {
        // Outside loading, the value goes straight to the settings file under its section and key.
        PutProfileString(key.section, key.key, value, settingsFile_);
        return;
    }
    // A zero-delay single shot runs once control returns to the event loop, after the window has
    // been built.
    QTimer::singleShot(0, this, [this, key, value] { PutSetting(key, value, settingsFile_); });
}

namespace {

// Every clip's title in list order, for the playback log: "First | Second".
QString ClipTitles(const Playlist& playlist)
{
    // Each clip text is shown through ReadableFileName, packet by packet.
    QStringList titles;
    for (const Packet& packet : playlist.packets)
        for (const Clip& clip : packet.clips)
            titles << ReadableFileName(clip.text);
    return titles.join(QStringLiteral(" | "));
}

} // namespace

void MainWindow::ShowPlaylist()
{
    // The rollback puts showingRows_ back when the function returns, even on an early exit.
    const QScopedValueRollback quiet(showingRows_, true); // the rows already know they are all selected
    // The rows are regenerated from playlist_ inside the model's Rebuild.
    playlistModel_->Rebuild([this] { rows_.ShowPlaylist(playlist_); });
    const int count = playlistModel_->rowCount();
    if (count > 0) // one range, however many rows
        playlistView_->selectionModel()->select(
            QItemSelection(playlistModel_->index(0), playlistModel_->index(count - 1)), QItemSelectionModel::Select);
    qCInfo(lcPlayback).noquote() << "listed" << ClipTitles(playlist_);
}

// Marks a row as current in the view without feeding the change back into rows_. An index outside
// the model clears the current row instead.
void MainWindow::ShowCurrentRow(int row)
{
    const QScopedValueRollback quiet(showingRows_, true); // the rows know their current row already
    QItemSelectionModel* selection = playlistView_->selectionModel();
    if (row < 0 || row >= playlistModel_->rowCount()) {
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    } else {
        const QModelIndex index = playlistModel_->index(row);
        // The Select flag also adds the row to the view's selection, besides making it current.
        selection->setCurrentIndex(index, QItemSelectionModel::Select);
        playlistView_->scrollTo(index);
    }
}

void MainWindow::ListDoubleClicked()
{
    const QModelIndex current = playlistView_->currentIndex();
    // A double click with no current row does nothing.
    const int row = current.isValid() ? current.row() : -1;
    if (row < 0)
        return;
    playlistView_->selectionModel()->select(current, QItemSelectionModel::Select); // the double click toggled it
    // Only a row that maps to a packet and an item is handed to the engine; any other row is
    // ignored.
    if (const auto item = rows_.ItemOf(row)) {
        std::int16_t packet = std::int16_t(item->first), number = std::int16_t(item->second);
        engine_->ListClick(packet, number);
    }
}

void MainWindow::FindNext()
{
    // Find gives -1 when no row matches, and then nothing changes.
    const int row = rows_.Find(findBox_->text());
    if (row < 0)
        return;
    qCInfo(lcPlayback).noquote() << "found" << findBox_->text() << "in row" << row;
    // rows_ is updated directly because ShowCurrentRow suppresses the mirroring handler while it
    // selects the row in the view.
    rows_.Rows()[std::size_t(row)].selected = true; // what looks selected plays
    ShowCurrentRow(row);
}

void MainWindow::OpenDocument(const QString& path)
{
    // A name ending in "l" (any case) is a packet, anything else a group; a file that cannot
    // be read changes nothing.
    const bool loaded = path.endsWith(u'l', Qt::CaseInsensitive) ? LoadPacketFile(playlist_, path)
                                                                 : LoadGroupFile(playlist_, path);
    if (loaded) {
        engine_->PlaylistReplaced();
        StartFromTheTop();
    }
}

void MainWindow::OpenEditorResult(const QString& temporaryFile)
{
    // Nothing is done unless the editor reported a result and its file exists.
    if (!EditorResult || !QFileInfo::exists(temporaryFile))
        return;
    // Unlike OpenDocument, this picks the packet loader only for an exact, case-sensitive ".ovl"
    // ending.
    const bool loaded = temporaryFile.endsWith(QLatin1String(".ovl")) ? LoadPacketFile(playlist_, temporaryFile)
                                                                     : LoadGroupFile(playlist_, temporaryFile);
    if (loaded) {
        engine_->PlaylistReplaced();
        qCInfo(lcPlayback).noquote() << "editor handed over" << ClipTitles(playlist_);
        ShowPlaylist();
        if (ReadSwitches(settingsFile_)(Switch::AutoStart))
            PlayFirstItem();
        QFile::remove(temporaryFile); // only once read: a file the player could not read stays
    }
}

void MainWindow::OpenClips(const QStringList& paths)
{
    // The loose files are loaded and the engine is told about it without checking whether anything
    // was read.
    LoadLooseFiles(playlist_, paths);
    engine_->PlaylistReplaced();
    StartFromTheTop();
}

void MainWindow::StartFromTheTop()
{
    // Playback position returns to packet 1, item 1 before the list is shown again.
    engine_->CurrentItem = engine_->CurrentPacket = 1;
    ShowPlaylist();
    if (ReadSwitches(settingsFile_)(Switch::AutoStart))
        PlayFirstItem();
}

void MainWindow::PlayFirstItem()
{
    std::int16_t packet = 1, item = 1;
    engine_->ListClick(packet, item);
}

void MainWindow::DropFiles(const QStringList& paths)
{
    // Each path is still added after a group has loaded, because AddToPlaylist is called before
    // the || is checked. The result is true if any path loaded a group.
    bool groupLoaded = false;
    for (const QString& path : paths)
        groupLoaded = AddToPlaylist(playlist_, path) || groupLoaded;
    FinishOpening(groupLoaded, false);
}

// Every entry that carries the keep marker is taken out of the list. Only the first existing
// keeper file found, and only while no snapshot is held, gets a snapshot of the playlist, find
// text and position. That snapshot is put back when the keeper file disappears.
void MainWindow::KeepPlaylistForLesson(QStringList& entries)
{
    // Walking backwards keeps takeAt from shifting the entries still to be visited.
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        if (!entries[i].startsWith(kKeepPlaylistEntry))
            continue;
        const QString keeper = entries.takeAt(i).mid(kKeepPlaylistEntry.size());
        // A marker entry that is skipped here is still removed from the list.
        if (keptForLesson_ || !QFileInfo::exists(keeper))
            continue;
        keptForLesson_ = KeptForLesson{playlist_, findBox_->text(), engine_->CurrentPacket, engine_->CurrentItem};
        auto* watcher = new QFileSystemWatcher({keeper}, this);
        connect(watcher, &QFileSystemWatcher::fileChanged, this, [this, watcher, keeper] {
            // fileChanged also fires when the file is only modified; the restore happens only once
            // the file is gone.
            if (QFileInfo::exists(keeper) || !keptForLesson_)
                return;
            playlist_ = keptForLesson_->playlist;
            engine_->CurrentPacket = keptForLesson_->packet;
            engine_->CurrentItem = keptForLesson_->item;
            findBox_->setText(keptForLesson_->find);
            keptForLesson_.reset();
            ShowPlaylist();
            // The watcher is deleted after one restore, and keptForLesson_ is cleared, so a later
            // marker can take a new snapshot.
            watcher->deleteLater();
        });
    }
}

void MainWindow::OpenHandOverQueue()
{
    // Marker entries are stripped first; a queue holding only markers opens nothing.
    QStringList entries = TakeQueuedCommandLines(settingsFile_);
    KeepPlaylistForLesson(entries);
    if (entries.isEmpty())
        return;
    if (ReadSwitches(settingsFile_)(Switch::StayOpen))
        ShowMainWindow();
    // The engine is flagged that this opening came from the command line.
    engine_->OpenedFromCommandLine = true;
    const bool replaced = OpenQueuedCommandLines(playlist_, entries, BuildMediaPattern(settingsFile_));
    FinishOpening(replaced, true);
}

void MainWindow::FinishOpening(bool groupLoaded, bool fromQueue)
{
    PlaybackEngine& engine = *engine_;
    if (groupLoaded)
        engine.PlaylistReplaced();
    ShowPlaylist();
    if (ReadSwitches(settingsFile_)(Switch::AutoStart)) {
        // With AutoStart on, the first item plays when there is no position yet (packet 0, item 0)
        // or when a group replaced the list.
        if ((engine.CurrentItem == 0 && engine.CurrentPacket == 0) || groupLoaded)
            PlayFirstItem();
    } else if (engine.WaitsForOpen() || video_.GetPlayState() != kNotLoaded) {
        engine.HoldOpeningClip(); // a clip still opening is stopped as well
        video_.StopIfRunning();
        engine.ClipStopped(); // the position at 0, Play enabled, Pause disabled
        if (!fromQueue)
            titleBox_->clear();
        else
            findBox_->clear();
    }
}

EngineView::WindowState MainWindow::State() const
{
    // Minimised is checked first, so a window that reports both states counts as minimised.
    if (isMinimized())
        return WindowState::Minimised;
    if (isMaximized())
        return WindowState::Maximised;
    return WindowState::Normal;
}

void MainWindow::SetTimeLabel(const QString& text) { timeLabel_->setText(text); }
void MainWindow::SetLengthLabel(const QString& text) { lengthLabel_->setText(text); }
void MainWindow::SetTitleBox(const QString& text)
{
    titleBox_->setText(ReadableFileName(text));
    titleBox_->setCursorPosition(0); // a long text shows its start
}

void MainWindow::ShowCannotOpen(const QString& title)
{
    // SetTitleBox passes this whole message through ReadableFileName, not just the title.
    SetTitleBox((uiLanguage_ == 1 ? QStringLiteral("Cannot open: %1") : QStringLiteral("Не удаётся открыть: %1")).arg(title));
}
void MainWindow::MovePositionSlider(int value) { positionSlider_->Model().SetValue(value); }
int MainWindow::PositionSliderValue() const { return int(positionSlider_->Model().Value()); }
int MainWindow::VolumeSliderValue() const { return int(volumeSlider_->Model().Value()); }

void MainWindow::MoveVolumeSlider(int value) { volumeSlider_->Model().SetValue(value); }

void MainWindow::ShowBookmarkIndicator() { bookmarkIndicator_->Flash(); }

// Resets the round count and starts the retries in BringToFront.
void MainWindow::ShowMainWindow()
{
    show();
    bringToFrontRounds_ = 0;
    bringToFrontTimer_.start();
}

void MainWindow::BringToFront()
{
    // Shown normally and made the foreground window, within a bounded number of tries.
    video_.SetVideoWindowVisible(true);
    showNormal();
    raise();
    activateWindow();
    // The round count grows only while the window is not yet active. For example, after 10
    // inactive rounds of 200 ms the timer stops anyway.
    if (isActiveWindow() || ++bringToFrontRounds_ >= kBringToFrontRounds)
        bringToFrontTimer_.stop();
}

void MainWindow::ButtonsChanged()
{
    playButton_->SetActive(engine_->PlayEnabled());
    pauseButton_->SetActive(engine_->PauseEnabled());
    stopButton_->SetActive(engine_->StopEnabled());
}

// With StayOpen set, the window hides and returns to an empty state instead of ending the program.
void MainWindow::CloseButton()
{
    if (ReadSwitches(settingsFile_)(Switch::StayOpen)) {
        hide();
        video_.StopIfRunning();
        video_.CloseClip();
        video_.SetVideoWindowVisible(false);
        positionSlider_->Model().SetValue(0);
        timeLabel_->setText(QStringLiteral("000000,000"));
        lengthLabel_->setText(QStringLiteral("000000,00"));
        engine_->Reset();
        playlist_.packets.clear();
        playlistModel_->Rebuild([this] { rows_.Clear(); });
        qCInfo(lcPlayback) << "closed to the background";
        return;
    }
    video_.StopIfRunning();
    video_.PollVideoWindow();
    // The temp.ovc file in the program folder is removed before the program ends.
    QFile::remove(programFolder_ + QStringLiteral("temp.ovc"));
    ExitProgram();
}

void MainWindow::ExitProgram()
{
    // The timer must stop first. Then closeEvent, called by closeAllWindows, accepts the close
    // instead of routing back into CloseButton.
    playbackTimer_.stop();
    media_.disconnect(this); // nothing more plays once the windows go
    engine_->Reset();
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The window manager's close button does what the Close picture button does.
    if (!QCoreApplication::closingDown() && playbackTimer_.isActive()) {
        // While the player runs, the close is refused and handled like the Close button. Once
        // ExitProgram has stopped the timer, or the application is shutting down, the close goes
        // through.
        event->ignore();
        CloseButton();
        return;
    }
    event->accept();
}

void MainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // On activation, the visible video widget is raised first and then this window, so this window
    // stays above it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && videoWindowWidget_
        && videoWindowWidget_->isVisible()) {
        videoWindowWidget_->raise();
        raise();
    }
    // The first activation happens only once; it polls the video window and emits FirstActivated.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activatedOnce_) {
        activatedOnce_ = true;
        video_.PollVideoWindow();
        emit FirstActivated();
    }
}

void MainWindow::ToggleTopMost()
{
    topMost_ = !topMost_;
    const QRect keep = geometry();
    // In Qt, changing window flags hides the window, so the geometry is kept and the window is
    // shown again.
    setWindowFlag(Qt::WindowStaysOnTopHint, topMost_);
    setGeometry(keep);
    show();
}

void MainWindow::MainWindowKey(int keyCode)
{
    // ASCII capitals are folded to lower case, so 'K' (75) becomes 'k' (107) and does the same
    // thing.
    const int key = (keyCode >= 'A' && keyCode <= 'Z') ? keyCode + ('a' - 'A') : keyCode;
    switch (key) {
    // Each '+' or '-' steps the volume by 5, the same as the slider's large change.
    case '+': volumeSlider_->Model().SetValue(volumeSlider_->Model().Value() + 5); break;
    case '-': volumeSlider_->Model().SetValue(volumeSlider_->Model().Value() - 5); break;
    case 'b': engine_->SeekBy(-60); break;
    case 'm': engine_->SeekBy(60); break;
    case 'f': video_.SetFullScreen(true); break;
    case 'n': video_.SetFullScreen(false); break;
    case 'k': engine_->SaveBookmark(); break;
    case 'l': engine_->GoToBookmark(); break;
    case 'p': engine_->PauseKey(); break;
    case 'r': engine_->RunKey(); break;
    case 's': engine_->StopKey(); break;
    case 't': ToggleTopMost(); break;
    default: break;
    }
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // Only keys that produce one character go to MainWindowKey. Keys with no text, such as arrows,
    // get the default handling.
    if (event->text().size() == 1)
        MainWindowKey(event->text().front().unicode());
    else
        QWidget::keyPressEvent(event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags that carry URLs are accepted.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    // Non-local URLs are dropped; if none are local, the drop is left unaccepted and nothing is
    // added.
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << LocalFileOfUrl(url);
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    DropFiles(paths);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == playlistView_ && event->type() == QEvent::KeyPress) {
        // Printable keys without Ctrl are taken as window commands even while the list has the
        // focus.
        const auto* key = static_cast<QKeyEvent*>(event);
        // Space stays the list's own: it selects and un-selects the current row.
        if (key->text().size() == 1 && key->text().front().isPrint() && key->key() != Qt::Key_Space
            && !(key->modifiers() & Qt::ControlModifier)) {
            // The key is consumed, so the list does not also run its keyboard search with it.
            MainWindowKey(key->text().front().unicode());
            return true;
        }
    }
    if (watched == playlistView_->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const auto* move = static_cast<QMouseEvent*>(event);
            const QModelIndex index = playlistView_->indexAt(move->position().toPoint());
            // Over the first row, or off the rows, the previous tooltip stays.
            if (index.row() >= 1)
                playlistView_->setToolTip(PlaylistRows::TipText(index.data().toString()));
        }
    }
    // All other events, and the ones that pass through above, go on to the base filter.
    return QWidget::eventFilter(watched, event);
}

} // namespace ovantis
