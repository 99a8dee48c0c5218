#pragma once

#include <QImage>

namespace ovantis {

// What the video window's logic asks of its window. Positions and sizes are in twips
// (15 to a pixel), as the window's design gives them.
class VideoWindowView {
public:
    virtual ~VideoWindowView() = default;

    // Places the window and brings it into sight (it shows while the player's windows do).
    virtual void MoveTo(int leftTwips, int topTwips) = 0;
    // Takes the window out of sight while it has nothing to show; the clip keeps playing.
    virtual void PutOutOfSight() = 0;
    // The size of the window's inside: the picture area, or the still picture.
    virtual void ResizeInside(int widthTwips, int heightTwips) = 0;
    // Shows the still picture in the still-picture label in place of the picture area.
    virtual void ShowStillPicture(const QImage& picture) = 0;
    // Shows the picture area (the playback control) and hides the still picture.
    virtual void ShowPictureArea() = 0;
    virtual void SetTopMost(bool on) = 0;
    virtual void SetCursorVisible(bool visible) = 0;
    virtual void SetShown(bool shown) = 0;
    virtual quintptr Handle() const = 0;
};

} // namespace ovantis
