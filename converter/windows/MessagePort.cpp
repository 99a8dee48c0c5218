/*
 * Shows the converter's warning, information and yes/no boxes without blocking: each box is made
 * on the heap, shown, deletes itself when closed, and the caller's callback runs from its finished
 * signal.
 */
#include "MessagePort.h"

#include "ConverterTexts.h"

#include <QMessageBox>
#include <QPushButton>

namespace ovantis::converter {
namespace {

// A box that keeps the rest of the program still until it is closed, without a loop of
// its own: `closed` gets the button that closed it.
void Open(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons, bool russian,
          std::function<void(QMessageBox::StandardButton)> closed)
{
    auto* box = new QMessageBox(icon, kWindowTitle, text, buttons);
    // Nothing else owns the box, so it frees itself after closing.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    // Only boxes that have Yes or No buttons get those texts translated; an Ok button keeps Qt's
    // own text.
    if (QAbstractButton* yes = box->button(QMessageBox::Yes))
        yes->setText(Text(TextId::Yes, russian));
    if (QAbstractButton* no = box->button(QMessageBox::No))
        no->setText(Text(TextId::No, russian));
    QObject::connect(box, &QMessageBox::finished, box, [box, closed = std::move(closed)] {
        // When the box is closed without a button, clickedButton is null and NoButton is passed
        // on.
        const auto button = box->standardButton(box->clickedButton());
        if (closed)
            closed(button);
    });
    box->show();
}

} // namespace

MessageBoxes::MessageBoxes(bool russian)
    : russian_(russian)
{
}

void MessageBoxes::Warn(const QString& text)
{
    Open(QMessageBox::Warning, text, QMessageBox::Ok, russian_, {});
}

void MessageBoxes::Inform(const QString& text, std::function<void()> closed)
{
    Open(QMessageBox::Information, text, QMessageBox::Ok, russian_, [closed = std::move(closed)](QMessageBox::StandardButton) {
        if (closed)
            closed();
    });
}

void MessageBoxes::AskYesNo(const QString& text, std::function<void(bool yes)> answered)
{
    // Any outcome but Yes, including a box closed without a button, counts as no.
    Open(QMessageBox::Warning, text, QMessageBox::Yes | QMessageBox::No, russian_,
         [answered = std::move(answered)](QMessageBox::StandardButton button) { answered(button == QMessageBox::Yes); });
}

} // namespace ovantis::converter
