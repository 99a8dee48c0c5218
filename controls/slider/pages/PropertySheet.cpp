/*
 * Builds the slider's property dialog and connects its widgets to the page objects and to queued
 * writes. PageBuilder binds the GeneralPP and AppearancePP fields: a user edit copies the widget's
 * value into a page field and marks the page changed, while a reloader copies the field back into
 * the widget. The font, colour and picture tabs queue closures in pendingStandardWrites_ instead.
 * Refresh refills the pages from the first selected slider and runs every reloader; Apply writes
 * the changed pages, then the queued closures, and refreshes on success.
 */
#include "PropertySheet.h"

#include "SliderModel.h"
#include "draw/ControlError.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ovantis::slider {
namespace {

// Builds a page of two columns of labelled fields bound to a page's logic.
class PageBuilder {
public:
    PageBuilder(PropertyPage& page, std::vector<std::function<void()>>& reloaders, std::function<void()> edited)
        : page_(page), reloaders_(reloaders), edited_(std::move(edited)), widget_(new QWidget), grid_(new QGridLayout(widget_))
    {
    }
    // textEdited fires only for typing, not for setText, so a reloader filling the box does not
    // mark the page changed. The lambda writes straight into the page's field through a reference.
    void Text(int column, int row, const QString& label, QString& field)
    {
        auto* edit = new QLineEdit;
        Place(column, row, label, edit);
        QObject::connect(edit, &QLineEdit::textEdited, [edited = Edited(), &field](const QString& text) {
            field = text;
            edited();
        });
        reloaders_.push_back([edit, &field] { edit->setText(field); });
    }
    // activated is emitted only for a choice the user makes, so setCurrentIndex in the reloader
    // stays silent. The field stores the index of the chosen entry in items.
    void List(int column, int row, const QString& label, const QStringList& items, int& field)
    {
        auto* combo = new QComboBox;
        combo->addItems(items);
        Place(column, row, label, combo);
        QObject::connect(combo, &QComboBox::activated, [edited = Edited(), &field](int index) {
            field = index;
            edited();
        });
        reloaders_.push_back([combo, &field] { combo->setCurrentIndex(field); });
    }
    // clicked is not emitted by setChecked, so reloading stays silent. The box takes no label row,
    // only the field row row*2+1, and any nonzero field shows as ticked.
    void Check(int column, int row, const QString& caption, int& field)
    {
        auto* box = new QCheckBox(caption);
        grid_->addWidget(box, row * 2 + 1, column);
        QObject::connect(box, &QCheckBox::clicked, [edited = Edited(), &field](bool on) {
            field = on ? 1 : 0;
            edited();
        });
        reloaders_.push_back([box, &field] { box->setChecked(field != 0); });
    }
    QWidget* Widget() { return widget_; }

private:
    // Each logical row takes two grid rows, with the label at row*2 above its field at row*2+1;
    // for example, row 2 uses grid rows 4 and 5.
    void Place(int column, int row, const QString& label, QWidget* field)
    {
        grid_->addWidget(new QLabel(label), row * 2, column);
        grid_->addWidget(field, row * 2 + 1, column);
    }
    // What an edit does: mark the page and tell the sheet. The builder itself is gone by
    // the time fields are edited, so this holds no reference to it.
    std::function<void()> Edited() const
    {
        return [page = &page_, edited = edited_] {
            page->MarkChanged();
            edited();
        };
    }

    PropertyPage& page_;
    std::vector<std::function<void()>>& reloaders_;
    std::function<void()> edited_;
    QWidget* widget_;
    QGridLayout* grid_;
};

} // namespace

PropertySheet::PropertySheet(std::vector<SliderModel*> selection, QWidget* parent)
    : QDialog(parent)
    , selection_(std::move(selection))
    , tabs_(new QTabWidget)
    , buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply))
{
    setWindowTitle(QStringLiteral("Property Pages"));
    // Every page edit ends here, so the Apply button follows AnyPageChanged after each change.
    const auto edited = [this] { UpdateApplyButton(); };

    PageBuilder general(general_, reloaders_, edited);
    general.Text(0, 0, "Min:", general_.txtMin);
    general.Text(0, 1, "Max:", general_.txtMax);
    general.Text(0, 2, "LargeChange:", general_.txtLargeChange);
    general.Text(0, 3, "Small Change:", general_.txtSmallChange);
    general.Text(0, 4, "Value:", general_.txtValue);
    general.List(1, 0, "BevelOuter:", GeneralPP::kBevelItems, general_.cboBevelOuter);
    general.List(1, 1, "BevelInner:", GeneralPP::kBevelItems, general_.cboBevelInner);
    general.Text(1, 2, "BevelWidth:", general_.txtBevelWidth);
    general.List(1, 3, "PictureAlignment:", GeneralPP::kAlignmentItems, general_.cboPicAlignment);
    general.Text(1, 4, "TrackMargin:", general_.txtTrackMargin);
    tabs_->addTab(general.Widget(), general_.Caption());

    PageBuilder appearance(appearance_, reloaders_, edited);
    appearance.Text(0, 0, "ThumbHeight:", appearance_.txtThumbHeight);
    appearance.Text(0, 1, "ThumbWidth:", appearance_.txtThumbWidth);
    appearance.List(0, 2, "ThumbStyle:", AppearancePP::kThumbStyleItems, appearance_.cboThumbStyle);
    appearance.Check(0, 4, "ShowTrack", appearance_.chkShowTrack);
    appearance.Text(1, 0, "TickCount:", appearance_.txtTickCount);
    appearance.Text(1, 1, "TickLength:", appearance_.txtTickLength);
    appearance.Text(1, 2, "TickLongLength:", appearance_.txtTickLongLength);
    appearance.List(1, 3, "TickStyle", AppearancePP::kTickStyleItems, appearance_.cboTickStyle);
    appearance.List(1, 4, "TickOrientation:", AppearancePP::kTickOrientationItems, appearance_.cboTickOrientation);
    tabs_->addTab(appearance.Widget(), appearance_.Caption());

    // The standard pages: the tick font, the colours and the pictures.
    auto* fontPage = new QWidget;
    auto* fontLayout = new QVBoxLayout(fontPage);
    auto* family = new QFontComboBox;
    auto* size = new QSpinBox;
    size->setRange(1, 72);
    auto* bold = new QCheckBox(QStringLiteral("Bold"));
    fontLayout->addWidget(new QLabel(QStringLiteral("TickFont")));
    fontLayout->addWidget(family);
    fontLayout->addWidget(size);
    fontLayout->addWidget(bold);
    fontLayout->addStretch();
    // Each font edit queues a fresh write of the whole font as the three widgets show it. Several
    // edits queue several writes, which are applied in order, so the last one wins.
    auto fontEdited = [this, family, size, bold] {
        QFont font = family->currentFont();
        font.setPointSize(size->value());
        font.setBold(bold->isChecked());
        pendingStandardWrites_.push_back([font](SliderModel& s) { s.SetTickFont(font); });
        UpdateApplyButton();
    };
    connect(family, &QFontComboBox::activated, this, fontEdited);
    // Only a change made while the spin box has focus counts, so the reloader's setValue during
    // Refresh queues no write.
    connect(size, &QSpinBox::valueChanged, this, [fontEdited, size] { if (size->hasFocus()) fontEdited(); });
    connect(bold, &QCheckBox::clicked, this, fontEdited);
    reloaders_.push_back([this, family, size, bold] {
        if (selection_.empty())
            return;
        const QFont font = selection_.front()->TickFont();
        family->setCurrentFont(font);
        // pointSize is -1 for a font sized in pixels, and the floor keeps the value inside the
        // box's range of 1 to 72.
        size->setValue(std::max(1, font.pointSize()));
        bold->setChecked(font.bold());
    });
    tabs_->addTab(fontPage, QStringLiteral("Font"));

    auto* colourPage = new QWidget;
    auto* colourLayout = new QVBoxLayout(colourPage);
    const QStringList colourProperties{"BackColor", "ThumbColor", "TickColor", "ThumbMaskColor"};
    auto* colourProperty = new QComboBox;
    colourProperty->addItems(colourProperties);
    auto* chooseColour = new QPushButton(QStringLiteral("Choose..."));
    colourLayout->addWidget(colourProperty);
    colourLayout->addWidget(chooseColour);
    colourLayout->addStretch();
    connect(chooseColour, &QPushButton::clicked, this, [this, colourProperty] {
        // An invalid colour means the dialog was cancelled, and nothing is queued.
        const QColor chosen = QColorDialog::getColor(Qt::white, this);
        if (!chosen.isValid())
            return;
        const Colour colour = FromRgb(chosen.rgb());
        // The property is fixed when the colour is chosen: index 0 writes the back colour, 1 the
        // thumb, 2 the tick, and any other index the mask colour.
        const int which = colourProperty->currentIndex();
        pendingStandardWrites_.push_back([which, colour](SliderModel& s) {
            switch (which) {
            case 0: s.SetBackColor(colour); break;
            case 1: s.SetThumbColor(colour); break;
            case 2: s.SetTickColor(colour); break;
            default: s.SetThumbMaskColor(colour); break;
            }
        });
        UpdateApplyButton();
    });
    tabs_->addTab(colourPage, QStringLiteral("Color"));

    auto* picturePage = new QWidget;
    auto* pictureLayout = new QVBoxLayout(picturePage);
    auto* pictureProperty = new QComboBox;
    pictureProperty->addItems({"Picture", "ThumbPicture"});
    auto* browse = new QPushButton(QStringLiteral("Browse..."));
    auto* clear = new QPushButton(QStringLiteral("Clear"));
    pictureLayout->addWidget(pictureProperty);
    pictureLayout->addWidget(browse);
    pictureLayout->addWidget(clear);
    pictureLayout->addStretch();
    auto setPicture = [this, pictureProperty](PicturePtr picture) {
        const bool thumb = pictureProperty->currentIndex() == 1;
        pendingStandardWrites_.push_back([thumb, picture](SliderModel& s) {
            thumb ? s.SetThumbPicture(picture) : s.SetPicture(picture);
        });
        UpdateApplyButton();
    };
    connect(browse, &QPushButton::clicked, this, [this, setPicture] {
        const QString file = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                          QStringLiteral("Pictures (*.bmp *.png *.jpg *.jpeg *.gif *.ico)"));
        // A cancelled dialog gives an empty name and a null image, as does an unreadable file, so
        // neither queues a write. Files ending in .ico become icon pictures and all others become
        // bitmaps.
        const QImage image(file);
        if (!image.isNull())
            setPicture(file.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive) ? StdPicture::Icon(image)
                                                                                : StdPicture::Bitmap(image));
    });
    // Queues an empty PicturePtr for whichever picture is selected at the time of the click.
    connect(clear, &QPushButton::clicked, this, [setPicture] { setPicture({}); });
    tabs_->addTab(picturePage, QStringLiteral("Picture"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons_);
    connect(buttons_->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this] { Apply(); });
    // OK closes the dialog only when every write succeeded; after a refusal the dialog stays open
    // with the message shown. Cancel closes without writing, and any queued writes are left
    // unapplied.
    connect(buttons_, &QDialogButtonBox::accepted, this, [this] {
        if (Apply())
            accept();
    });
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    Refresh();
}

bool PropertySheet::AnyPageChanged() const
{
    return general_.Changed() || appearance_.Changed() || !pendingStandardWrites_.empty();
}

void PropertySheet::Refresh()
{
    // Pages refill their fields before the reloaders run, because the reloaders copy those fields
    // into the widgets; the reverse order would show the old values.
    general_.SelectionChanged(selection_);
    appearance_.SelectionChanged(selection_);
    for (const auto& reload : reloaders_)
        reload();
    UpdateApplyButton();
}

void PropertySheet::UpdateApplyButton()
{
    buttons_->button(QDialogButtonBox::Apply)->setEnabled(AnyPageChanged());
}

bool PropertySheet::Apply(QString* error)
{
    try {
        // Only marked pages are written, so an untouched page does not rewrite the slider with the
        // values it read.
        if (general_.Changed())
            general_.ApplyChanges(selection_);
        if (appearance_.Changed())
            appearance_.ApplyChanges(selection_);
        if (!selection_.empty()) {
            for (const auto& write : pendingStandardWrites_)
                write(*selection_.front());
        }
        // Cleared only after every write has run, and also when the selection is empty. A refusal
        // leaves the queue for the next Apply, together with the changed mark of the page that
        // threw.
        pendingStandardWrites_.clear();
    } catch (const ControlError& refused) {
        // A refusal with no description is shown as "Error" followed by its number.
        const QString text = refused.Description().isEmpty() ? QStringLiteral("Error %1").arg(refused.Number())
                                                             : refused.Description();
        if (error)
            *error = text;
        else
            QMessageBox::warning(this, windowTitle(), text);
        // There is no Refresh here, so the fields keep the refused text and the user can correct
        // it.
        UpdateApplyButton();
        return false;
    }
    // After a full apply the widgets show what the slider now holds. The marks and the queue are
    // cleared, so Apply is disabled.
    Refresh();
    return true;
}

} // namespace ovantis::slider
