#pragma once

#include <QIcon>
#include <QImage>

namespace ovantis {

// The player's icon at one size: a play sign on a disc.
QImage DrawPlayerIcon(int size);

// The player's icon, drawn at the sizes a desktop asks for.
QIcon PlayerIcon();

} // namespace ovantis
