#include "MessagePort.h"

#include "ConverterTexts.h"

#include <QMessageBox>
#include <QPushButton>

namespace ovantis::converter {

MessageBoxes::MessageBoxes(bool russian, QWidget* parent)
    : russian_(russian)
    , parent_(parent)
{
}

void MessageBoxes::Warn(const QString& text)
{
    QMessageBox::warning(parent_, kWindowTitle, text);
}

void MessageBoxes::Inform(const QString& text)
{
    QMessageBox::information(parent_, kWindowTitle, text);
}

bool MessageBoxes::AskYesNo(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, kWindowTitle, text, QMessageBox::Yes | QMessageBox::No, parent_);
    box.button(QMessageBox::Yes)->setText(Text(TextId::Yes, russian_));
    box.button(QMessageBox::No)->setText(Text(TextId::No, russian_));
    return box.exec() == QMessageBox::Yes;
}

} // namespace ovantis::converter
