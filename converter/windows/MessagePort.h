#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ovantis::converter {

// The message boxes the converter's windows show; tests answer them without a screen.
// A box does not wait where it is opened: what follows it runs when the user closes it.
class MessagePort {
public:
    virtual ~MessagePort() = default;
    virtual void Warn(const QString& text) = 0;
    virtual void Inform(const QString& text, std::function<void()> closed) = 0;
    virtual void AskYesNo(const QString& text, std::function<void(bool yes)> answered) = 0;
};

// Modal message boxes titled "Converter", their buttons in the window's language.
class MessageBoxes final : public MessagePort {
public:
    explicit MessageBoxes(bool russian);
    void Warn(const QString& text) override;
    void Inform(const QString& text, std::function<void()> closed) override;
    void AskYesNo(const QString& text, std::function<void(bool yes)> answered) override;

private:
    bool russian_;
};

} // namespace ovantis::converter
