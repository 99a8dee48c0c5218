/*
 * Builds the player's small windows: a hand-painted splash, a frameless 32-pixel indicator that
 * shows for a second, a picture dialog closed by a click, the first-start language choice that
 * writes the language setting, and an About dialog whose logo opens the picture dialog at 200
 * pixels. Pictures come from the shared button-picture drawing. The dialog layouts given in twips
 * go through Px, while the splash, the indicator and the About window use plain pixels.
 */
#include "SmallWindows.h"

#include "ButtonPictures.h"
#include "platform/WindowPlacement.h"
#include "profile/Profile.h"
#include "profile/SettingKeys.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>

namespace ovantis {
namespace {

// Converts a length given in twips to pixels, for the dialog layouts below that are kept in twips.
constexpr int Px(int twips) { return TwipsToPixels(twips); }

// Draws one of the two language pictures on a white 32 × 32 square; both versions cover rows 6 to
// 25, leaving white bands above and below.
QPixmap Flag(bool russian)
{
    QPixmap flag(32, 32);
    flag.fill(Qt::white);
    QPainter p(&flag);
    if (russian) {
        p.fillRect(0, 6, 32, 7, Qt::white);
        p.fillRect(0, 13, 32, 7, QColor(0, 57, 166));
        p.fillRect(0, 20, 32, 6, QColor(213, 43, 30));
        // A grey outline frames the bands, since the top band is as white as the background around
        // it.
        p.setPen(Qt::gray);
        p.drawRect(0, 6, 31, 19);
    } else {
        p.fillRect(0, 6, 32, 20, QColor(1, 33, 105));
        p.setPen(QPen(Qt::white, 5));
        p.drawLine(0, 6, 31, 25);
        p.drawLine(31, 6, 0, 25);
        p.setPen(QPen(QColor(200, 16, 46), 2));
        p.drawLine(0, 6, 31, 25);
        p.drawLine(31, 6, 0, 25);
        p.fillRect(12, 6, 8, 20, Qt::white);
        p.fillRect(0, 13, 32, 6, Qt::white);
        p.fillRect(14, 6, 4, 20, QColor(200, 16, 46));
        p.fillRect(0, 14, 32, 4, QColor(200, 16, 46));
    }
    return flag;
}

} // namespace

SplashWindow::SplashWindow(bool russian)
    // Top-most from the start: switching the flag on later would make the window anew.
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , russian_(russian)
{
    setWindowTitle(QStringLiteral("!Ovantis!"));
    setFixedSize(320, 160);
    // The paint event fills the whole window itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    CentreOnScreen(this);
}

// Drawn in one piece, without child widgets: the window shows as early in the start as it can.
void SplashWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x1e, 0x3c, 0x6e));
    // The 64-pixel logo at x 16 ends at 80, leaving room before the text column, which starts at
    // 96 and runs to 306.
    painter.drawPixmap(16, 48, DrawButtonPicture(ButtonPicture::Logo, 64, true));
    painter.setPen(Qt::white);
    QFont big = font();
    big.setPixelSize(22);
    big.setBold(true);
    painter.setFont(big);
    painter.drawText(QRect(96, 40, 210, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("!Ovantis! 3.3"));
    painter.setFont(font());
    painter.drawText(QRect(96, 84, 210, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     russian_ ? QStringLiteral("Проигрыватель клипов") : QStringLiteral("Clip player"));
    // The 32-pixel picture at (280, 120) ends at (312, 152), inside the 320 × 160 window.
    if (russian_)
        painter.drawPixmap(280, 120, Flag(true)); // the Russian picture, for Russian only
}

BookmarkIndicator::BookmarkIndicator()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // One 32 × 32 frameless window holding a picture of the same size, kept above the other
    // windows.
    setGeometry(0, 0, 32, 32);
    auto* picture = new QLabel(this);
    picture->setPixmap(DrawButtonPicture(ButtonPicture::Find, 32, true));
    picture->setGeometry(0, 0, 32, 32);
}

void BookmarkIndicator::Flash()
{
    if (isVisible())
        return; // it goes one second after it came, whatever else is bookmarked meanwhile
    move(0, 0);
    show();
    // The timer is tied to the indicator, so it does nothing once the indicator is destroyed.
    QTimer::singleShot(1000, this, &QWidget::hide);
}

PictureWindow::PictureWindow(const QPixmap& picture, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("!Ovantis!"));
    auto* pictureLabel = new QLabel(this);
    pictureLabel->setPixmap(picture);
    // The picture sits at the top-left corner, so the Px(100) added to each dimension below
    // becomes a margin on the right and bottom only.
    pictureLabel->setGeometry(0, 0, picture.width(), picture.height());
    setFixedSize(picture.width() + Px(100), picture.height() + Px(100));
}

void PictureWindow::mousePressEvent(QMouseEvent*)
{
    // A press anywhere in the dialog closes it as accepted, ending the exec() that showed it.
    accept();
}

LanguageWindow::LanguageWindow(QString settingsFile)
    : settingsFile_(std::move(settingsFile))
    , englishOption_(new QRadioButton(this))
    , russianOption_(new QRadioButton(this))
    , nextButton_(new QPushButton(QStringLiteral("Next..."), this))
{
    setWindowTitle(QStringLiteral("Select language"));
    setFixedSize(Px(1440), Px(1380));
    // Both radio buttons have this window as parent, so Qt keeps exactly one of them checked;
    // English starts checked.
    englishOption_->setGeometry(Px(120), Px(120), Px(255), Px(255));
    russianOption_->setGeometry(Px(120), Px(600), Px(255), Px(255));
    englishOption_->setChecked(true);
    auto* englishFlag = new QLabel(this);
    englishFlag->setPixmap(Flag(false));
    englishFlag->setGeometry(Px(480), 0, 32, 32);
    auto* russianFlag = new QLabel(this);
    russianFlag->setPixmap(Flag(true));
    russianFlag->setGeometry(Px(480), Px(480), 32, 32);
    nextButton_->setGeometry(Px(120), Px(960), Px(1215), Px(375));
    // Each option switches the button and the caption to its own language at once, before anything
    // is stored.
    connect(englishOption_, &QRadioButton::clicked, this, [this] {
        nextButton_->setText(QStringLiteral("Next..."));
        setWindowTitle(QStringLiteral("Select language"));
    });
    connect(russianOption_, &QRadioButton::clicked, this, [this] {
        nextButton_->setText(QStringLiteral("Далее..."));
        setWindowTitle(QStringLiteral("Выберите язык"));
    });
    connect(nextButton_, &QPushButton::clicked, this, [this] {
        // English is stored as 1 and Russian as 2, the same two values the launcher accepts for
        // this setting.
        PutSetting(settings::kLanguage, englishOption_->isChecked() ? u"1" : u"2", settingsFile_);
        accept();
    });
    CentreOnScreen(this);
}

void LanguageWindow::reject()
{
    // The stored value is the preselected one, whichever option was clicked before closing.
    PutSetting(settings::kLanguage, preselectedLanguage_, settingsFile_);
    QDialog::reject();
}

AboutWindow::AboutWindow(int uiLanguage, QWidget* parent)
    : QDialog(parent)
    , englishPicture_(new QLabel(this))
{
    const bool russian = uiLanguage == 2;
    setWindowTitle(russian ? QStringLiteral("Об авторе") : QStringLiteral("About author"));
    setFixedSize(420, 330);
    auto* aboutText = new QLabel(this);
    aboutText->setWordWrap(true);
    aboutText->setGeometry(80, 10, 330, 90);
    aboutText->setText(russian ? QStringLiteral("!Ovantis! — проигрыватель и конструктор дисков: он играет клипы, собранные "
                                             "в пакеты и группы, и делает из них диски, которые запускаются сами. "
                                             "Его пишет небольшая команда, которой нравится простая и надёжная музыка.")
                            : QStringLiteral("!Ovantis! is a player and disc maker: it plays clips gathered in packets "
                                             "and groups and turns them into discs that start by themselves. A small "
                                             "team writes it, fond of simple and dependable software."));
    auto* addressCaption = new QLabel(russian ? QStringLiteral("Мой адрес:") : QStringLiteral("My adress:"), this);
    addressCaption->setGeometry(10, 110, 200, 20);
    auto* addressBox = new QTextEdit(this);
    addressBox->setReadOnly(true);
    addressBox->setPlainText(QStringLiteral("The Ovantis team\nsupport@ovantis.invalid"));
    addressBox->setGeometry(10, 132, 400, 50);
    auto* publicationCaption = new QLabel(russian ? QStringLiteral("Опубликовано в журнале «Домашний компьютер»:")
                                      : QStringLiteral("Published in magazine:"),
                              this);
    publicationCaption->setGeometry(10, 190, 400, 20);
    auto* publicationAddress = new QLineEdit(QStringLiteral("https://ovantis.invalid/"), this);
    publicationAddress->setReadOnly(true);
    publicationAddress->setGeometry(10, 212, 400, 24);
    auto* russianPicture = new QLabel(this);
    russianPicture->setPixmap(DrawButtonPicture(ButtonPicture::Loud, 60, true));
    russianPicture->setGeometry(10, 242, 120, 60);
    englishPicture_->setPixmap(DrawButtonPicture(ButtonPicture::OpenClip, 60, true));
    englishPicture_->setGeometry(10, 242, 120, 60);
    englishPicture_->setAutoFillBackground(true);
    // The two pictures take the same rectangle; only the English one's visibility follows the
    // language.
    englishPicture_->setVisible(!russian);
    auto* logo = new QLabel(this);
    const QPixmap small = DrawButtonPicture(ButtonPicture::Logo, 48, true);
    logo->setPixmap(small);
    logo->setGeometry(16, 24, 48, 48);
    logo->setCursor(Qt::PointingHandCursor);
    auto* okButton = new QPushButton(QStringLiteral("Ok"), this);
    okButton->setGeometry(330, 290, 80, 28);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    // The dialog deletes itself once it finishes, by Ok or by closing, so each showing needs a new
    // one.
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
    // The 200-pixel logo is drawn once here and stored on the label, where the filter below reads
    // it back by property name.
    logo->setProperty("large", DrawButtonPicture(ButtonPicture::Logo, 200, true));
    struct Opener : QObject {
        using QObject::QObject;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::MouseButtonPress) {
                // The filter's parent is this About window, so the large picture opens over it,
                // modally, inside the mouse press.
                PictureWindow large(watched->property("large").value<QPixmap>(), qobject_cast<QWidget*>(parent()));
                large.exec();
                // Returning true keeps the press from reaching the label.
                return true;
            }
            return false;
        }
    };
    logo->installEventFilter(new Opener(this)); // a click shows the picture large
    CentreOnScreen(this);
}

} // namespace ovantis
