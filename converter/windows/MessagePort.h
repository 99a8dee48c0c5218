#pragma once

#include <QString>

class QWidget;

namespace ovantis::converter {

// The message boxes the converter's windows show; tests answer them without a screen.
class MessagePort {
public:
    virtual ~MessagePort() = default;
    virtual void Warn(const QString& text) = 0;
    virtual void Inform(const QString& text) = 0;
    virtual bool AskYesNo(const QString& text) = 0;
};

// Modal message boxes titled "Converter", their buttons in the window's language.
class MessageBoxes final : public MessagePort {
public:
    MessageBoxes(bool russian, QWidget* parent = nullptr);
    void Warn(const QString& text) override;
    void Inform(const QString& text) override;
    bool AskYesNo(const QString& text) override;

private:
    bool russian_;
    QWidget* parent_;
};

} // namespace ovantis::converter
