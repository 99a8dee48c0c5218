/*
 * Turns slider properties into the text and index fields of the two property pages and back again.
 * SelectionChanged fills a page from the first selected slider through Fill and clears its changed
 * mark. ApplyChanges calls Apply, which parses each text with NumberIn or WholeNumberIn and passes
 * it to the slider's setter in a fixed order. A ControlError, whether raised by parsing or by the
 * slider, leaves the earlier writes in place, skips the rest and passes to the caller.
 */
#include "PropertyPages.h"

#include "SliderModel.h"
#include "draw/ControlError.h"
#include "numbers/Numbers.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace ovantis::slider {
namespace {

constexpr long kTypeMismatch = 13;

// Reads a whole number for a setter of type Integer. Text that StrictInteger does not accept
// within the 32-bit bounds raises the type mismatch. A value it returns outside Integer's own
// range raises the overflow error: for example, 40000 for std::int16_t, whose maximum is 32767.
template <typename Integer>
Integer WholeNumberIn(const QString& text)
{
    const std::optional<std::int64_t> value = StrictInteger(text, INT32_MIN, INT32_MAX);
    if (!value)
        throw ControlError(kTypeMismatch, QStringLiteral("Type mismatch"));
    if (*value < std::numeric_limits<Integer>::min() || *value > std::numeric_limits<Integer>::max())
        throw ControlError(6, QStringLiteral("Overflow"));
    return Integer(*value);
}

} // namespace

const QStringList GeneralPP::kBevelItems{"None", "Raised", "Lowered"};
const QStringList GeneralPP::kAlignmentItems{"tsLeftTop",     "tsLeftMiddle",  "tsLeftBottom",   "tsRightTop",
                                             "tsRightMiddle", "tsRightBottom", "tsCenterTop",    "tsCenterMiddle",
                                             "tsCenterBottom", "tsStretched",  "tsTiled"};
const QStringList AppearancePP::kThumbStyleItems{"tsThumbDefault",   "tsThumbNormal", "tsThumbDownRight",
                                                 "tsThumbUpLeft",    "tsThumbLined",  "tsThumbRounded"};
const QStringList AppearancePP::kTickStyleItems{"tsTickStyleTicks", "tsTickStyleNumbers"};
const QStringList AppearancePP::kTickOrientationItems{"tsTicksBottomRight", "tsTicksTopLeft", "tsTicksBoth",
                                                      "tsTicksNone"};

void PropertyPage::SelectionChanged(const std::vector<SliderModel*>& selection)
{
    // An empty selection or a null first entry leaves the fields and the changed mark untouched.
    // With several sliders selected, only the first is read.
    if (selection.empty() || !selection.front())
        return;
    Fill(*selection.front());
    changed_ = false;
}

void PropertyPage::ApplyChanges(const std::vector<SliderModel*>& selection)
{
    if (selection.empty() || !selection.front())
        return;
    Apply(*selection.front()); // a refused write leaves the changed mark set
    // Reached only when Apply wrote every field, so the mark clears only after a full apply.
    changed_ = false;
}

// Tries the text as written first, then with every comma turned into a point, so "1,5" gives 1.5.
// It is refused only when both attempts fail or the result is not finite.
double PropertyPage::NumberIn(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    double value = trimmed.toDouble(&ok);
    if (!ok) {
        QString withPoint = trimmed;
        value = withPoint.replace(u',', u'.').toDouble(&ok);
    }
    if (!ok || !std::isfinite(value))
        throw ControlError(kTypeMismatch, QStringLiteral("Type mismatch"));
    return value;
}

QString PropertyPage::TextOf(double value) { return NumberToText(value); }

void GeneralPP::Fill(const SliderModel& s)
{
    txtMin = TextOf(s.Min());
    txtMax = TextOf(s.Max());
    txtLargeChange = TextOf(s.LargeChange());
    txtSmallChange = TextOf(s.SmallChange());
    txtValue = TextOf(s.Value());
    cboBevelOuter = s.BevelOuter();
    cboBevelInner = s.BevelInner();
    txtBevelWidth = TextOf(s.BevelWidth());
    txtTrackMargin = TextOf(s.TrackMargin());
    cboPicAlignment = s.PictureAlignment();
}

void GeneralPP::Apply(SliderModel& s)
{
    // Setters run in this order, so when txtMax is no number the new Min is already written, and
    // Value and every later field stay as they were.
    s.SetMin(NumberIn(txtMin));
    s.SetMax(NumberIn(txtMax));
    s.SetLargeChange(NumberIn(txtLargeChange));
    s.SetSmallChange(NumberIn(txtSmallChange));
    s.SetValue(NumberIn(txtValue));
    s.SetBevelOuter(cboBevelOuter);
    s.SetBevelInner(cboBevelInner);
    s.SetBevelWidth(WholeNumberIn<std::int32_t>(txtBevelWidth));
    s.SetTrackMargin(WholeNumberIn<std::int16_t>(txtTrackMargin));
    s.SetPictureAlignment(cboPicAlignment);
}

void AppearancePP::Fill(const SliderModel& s)
{
    txtTickLongLength = TextOf(s.TickLongLength());
    txtTickLength = TextOf(s.TickLength());
    txtTickCount = TextOf(s.TickCount());
    txtThumbWidth = TextOf(s.ThumbWidth());
    txtThumbHeight = TextOf(s.ThumbHeight());
    // For true, -1 becomes 1, which is the ticked value of the check box field.
    chkShowTrack = std::abs(s.ShowTrack() ? -1 : 0); // True is -1 as a number
    cboThumbStyle = s.ThumbStyle();
    cboTickStyle = s.TickStyle();
    cboTickOrientation = s.TickOrientation();
}

void AppearancePP::Apply(SliderModel& s)
{
    s.SetTickLongLength(WholeNumberIn<std::int32_t>(txtTickLongLength));
    s.SetTickLength(WholeNumberIn<std::int32_t>(txtTickLength));
    s.SetTickCount(WholeNumberIn<std::int16_t>(txtTickCount));
    s.SetThumbWidth(WholeNumberIn<std::int32_t>(txtThumbWidth));
    s.SetThumbHeight(WholeNumberIn<std::int32_t>(txtThumbHeight));
    s.SetShowTrack(chkShowTrack != 0);
    s.SetThumbStyle(cboThumbStyle);
    s.SetTickStyle(cboTickStyle);
    s.SetTickOrientation(cboTickOrientation);
}

} // namespace ovantis::slider
