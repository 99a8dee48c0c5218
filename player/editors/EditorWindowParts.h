#pragma once

#include "platform/WindowPlacement.h"
#include "profile/ProfileStore.h"

#include <cerrno>

#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace ovantis {

struct ListChange;

// The buttons of the packet and group editors, by what they do.
enum class EditorButton {
    Ok, BrakeOk, Cancel, Save, SaveBrake, Load, LoadBrake, AddAll, Remove, RemoveAll,
    MoveUp, MoveDown, AddKey, RemoveKey, ChoosePicture,
};

namespace editor_window {

constexpr int Px(int twips) { return TwipsToPixels(twips); }
constexpr QRect Place(int left, int top, int width, int height) { return TwipsRect(left, top, width, height); }

// Brings a list up to date with its lines, touching only the rows that `changes` name
// (all rows after a reset), and selects `selected`, without raising the list's signals.
// The list keeps its scroll position.
void ShowLines(QListWidget* list, const QStringList& lines, const std::vector<ListChange>& changes, int selected);
// Makes the caption fit its button, in a smaller type when it would be cut otherwise.
void FitCaption(QPushButton* button);
// A button that Enter in a box of the window does not press.
void NoDefault(QPushButton* button);
// The message when a list refused lines: a list holds at most 32,767; `left` files of an
// "Add all" did not fit (0: one line was refused).
QString ListFullText(bool russian, bool group, int left);
// Why the last write of a packet or group failed.
inline int WriteError()
{
    const int error = LastProfileWriteError();
    return error != 0 ? error : EIO;
}
// The message when the editor's result could not be written for the player.
QString CannotHandOverText(bool russian, const QString& file, int error);
// Puts text into a box without raising its change signal.
void SetBox(QLineEdit* box, const QString& text);
QString Caption(bool russian, const char* english, const char* russianText);

} // namespace editor_window
} // namespace ovantis
