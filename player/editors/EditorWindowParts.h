#pragma once

#include "platform/WindowPlacement.h"

#include <QRect>
#include <QString>
#include <QStringList>

class QLineEdit;
class QListWidget;

namespace ovantis {

// The buttons of the packet and group editors, by what they do.
enum class EditorButton {
    Ok, BrakeOk, Cancel, Save, SaveBrake, Load, LoadBrake, AddAll, Remove, RemoveAll,
    MoveUp, MoveDown, AddKey, RemoveKey, ChoosePicture,
};

namespace editor_window {

constexpr int Px(int twips) { return TwipsToPixels(twips); }
constexpr QRect Place(int left, int top, int width, int height) { return TwipsRect(left, top, width, height); }

// Fills a list with its lines and selects `selected`, without raising the list's signals.
void ShowLines(QListWidget* list, const QStringList& lines, int selected);
// Puts text into a box without raising its change signal.
void SetBox(QLineEdit* box, const QString& text);
QString Caption(bool russian, const char* english, const char* russianText);

} // namespace editor_window
} // namespace ovantis
