#pragma once

#include <QPixmap>

namespace ovantis {

// The main window's button pictures, drawn for this player: each in an active and an
// inactive look.
enum class ButtonPicture {
    OpenClip, OpenFile, New, Tools, Help, Minimise, Close, Find, Play, Pause, Stop, Quiet, Loud, Left, Right, Logo
};

QPixmap DrawButtonPicture(ButtonPicture picture, int size, bool active);

} // namespace ovantis
