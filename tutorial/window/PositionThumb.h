#pragma once

#include <QImage>

#include <optional>

namespace ovantis::tutorial {

// Where the middle of the thumb stands in `shown`, a picture of the player's position
// slider (a TrackSlider of the player's settings): the x from the picture's left of the value
// whose drawing matches the picture best; nothing for an empty picture.
std::optional<double> ThumbCentreIn(const QImage& shown);

} // namespace ovantis::tutorial
