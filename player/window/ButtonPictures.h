#pragma once

#include <QPixmap>

namespace ovantis {

// The player's button pictures, drawn for this player: each in an active and an
// inactive look.
enum class ButtonPicture {
    OpenClip, OpenFile, New, Tools, Help, Minimise, Close, Find, Play, Pause, Stop, Quiet, Loud, Left, Right, Logo,
    // the options window's page and closing buttons
    PlayingOptions, ProgramOptions, FileOptions, Ok, Cancel
};

// `size` is in logical pixels; the picture is drawn at `devicePixelRatio` device pixels
// to each of them, so it stays sharp on a scaled screen.
QPixmap DrawButtonPicture(ButtonPicture picture, int size, bool active, qreal devicePixelRatio = 1.0);

} // namespace ovantis
