#pragma once

#include <QString>

class QMessageBox;
class QWidget;

namespace ovantis {

// Tells the user something over `parent` ("!Ovantis!" with an Ok button) without waiting
// for the answer: the window stays as it is under the message, and the message goes when
// it is confirmed. Returns the message, for tests.
QMessageBox* ShowNotice(QWidget* parent, const QString& text);

// Why a file could not be written, from an errno value, in the window's language.
QString WriteFailureText(int error, bool russian);

// "Cannot save <file>: <why>".
QString CannotSaveText(const QString& file, int error, bool russian);

} // namespace ovantis
