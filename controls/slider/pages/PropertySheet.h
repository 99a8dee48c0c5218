#pragma once

#include "PropertyPages.h"

#include <QDialog>

#include <functional>
#include <vector>

class QDialogButtonBox;
class QTabWidget;

namespace ovantis::slider {

class SliderModel;

// The slider's property sheet: GeneralPP and AppearancePP, then the standard font,
// colour and picture pages. Apply writes every page that is marked changed, in that
// order, and stops at the first refused write with the slider's message.
class PropertySheet : public QDialog {
    Q_OBJECT
public:
    PropertySheet(std::vector<SliderModel*> selection, QWidget* parent = nullptr);

    GeneralPP& General() { return general_; }
    AppearancePP& Appearance() { return appearance_; }
    // Whether everything was applied; the error text of a refused write goes to `error`.
    bool Apply(QString* error = nullptr);
    bool AnyPageChanged() const;

private:
    void Refresh();
    void UpdateApplyButton();

    std::vector<SliderModel*> selection_;
    GeneralPP general_;
    AppearancePP appearance_;
    // The standard pages hold their edits as writes waiting for Apply.
    std::vector<std::function<void(SliderModel&)>> pendingStandardWrites_;
    QTabWidget* tabs_;
    QDialogButtonBox* buttons_;
    std::vector<std::function<void()>> reloaders_;
};

} // namespace ovantis::slider
