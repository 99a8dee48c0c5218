#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace ovantis::slider {

class SliderModel;

// The logic of the slider's two property pages: fields filled from the first selected
// slider, a changed mark set by every edit, and an apply that writes every field back
// in a fixed order, stopping at the first write the slider refuses (ControlError).
class PropertyPage {
public:
    virtual ~PropertyPage() = default;
    virtual QString Caption() const = 0;
    // The property sheet's "selection changed": fill the fields, clear the changed mark.
    void SelectionChanged(const std::vector<SliderModel*>& selection);
    // The property sheet's "apply changes".
    void ApplyChanges(const std::vector<SliderModel*>& selection);
    bool Changed() const { return changed_; }
    void MarkChanged() { changed_ = true; }

protected:
    virtual void Fill(const SliderModel& slider) = 0;
    virtual void Apply(SliderModel& slider) = 0;
    // The number a text box holds; a text that is no number stops the apply (error 13).
    static double NumberIn(const QString& text);
    static QString TextOf(double value);

private:
    bool changed_ = false;
};

class GeneralPP : public PropertyPage {
public:
    QString Caption() const override { return QStringLiteral("GeneralPP"); }

    QString txtMin, txtMax, txtLargeChange, txtSmallChange, txtValue;
    int cboBevelOuter = 0, cboBevelInner = 0;
    QString txtBevelWidth;
    int cboPicAlignment = 0;
    QString txtTrackMargin;

    static const QStringList kBevelItems;
    static const QStringList kAlignmentItems;

protected:
    void Fill(const SliderModel& slider) override;
    void Apply(SliderModel& slider) override;
};

class AppearancePP : public PropertyPage {
public:
    QString Caption() const override { return QStringLiteral("AppearancePP"); }

    QString txtThumbHeight, txtThumbWidth;
    int cboThumbStyle = 0;
    int chkShowTrack = 1; // 0 clear, 1 ticked
    QString txtTickCount, txtTickLength, txtTickLongLength;
    int cboTickStyle = 0, cboTickOrientation = 0;

    static const QStringList kThumbStyleItems;
    static const QStringList kTickStyleItems;
    static const QStringList kTickOrientationItems;

protected:
    void Fill(const SliderModel& slider) override;
    void Apply(SliderModel& slider) override;
};

} // namespace ovantis::slider
