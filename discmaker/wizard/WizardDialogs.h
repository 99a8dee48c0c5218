#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace ovantis::disc {

// The modal questions the wizard asks; tests answer them without a screen.
class WizardDialogs {
public:
    virtual ~WizardDialogs() = default;
    virtual void Inform(const QString& text) = 0;
    // The answer to a one-line prompt; nothing when it was cancelled.
    virtual std::optional<QString> Ask(const QString& prompt, const QString& defaultText) = 0;
    // The first file chosen in the open picker with `pattern`; "" when cancelled.
    virtual QString PickFile(const QString& pattern) = 0;
    // The name chosen in the save picker with `pattern`; "" when cancelled.
    virtual QString PickSaveName(const QString& pattern) = 0;
};

// Message boxes and prompts titled "Disc Maker", and the suite's pickers.
class ModalDialogs final : public WizardDialogs {
public:
    ModalDialogs(QString settingsFile, QWidget* parent);
    void Inform(const QString& text) override;
    std::optional<QString> Ask(const QString& prompt, const QString& defaultText) override;
    QString PickFile(const QString& pattern) override;
    QString PickSaveName(const QString& pattern) override;

private:
    QString settingsFile_;
    QWidget* parent_;
};

} // namespace ovantis::disc
