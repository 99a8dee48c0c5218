#pragma once

#include <QIcon>

namespace ovantis {

// The player's icon: a play sign on a disc, drawn at the sizes a desktop asks for.
QIcon PlayerIcon();

} // namespace ovantis
