#pragma once

#include "Colors.h"
#include "Geometry.h"

namespace ovantis::slider {

// A pen description (style, width, colour) and whether a pen has been made from it.
// Style 0 is solid and 5 draws nothing; every pen draws one pixel wide.
class CPen {
public:
    enum Style { kSolid = 0, kNull = 5 };

    Colour Color() const { return colour_; }
    // Stores the translated colour and remakes the pen.
    void SetColor(Colour colour);
    int Style() const { return style_; }
    void SetStyle(int style);
    CPoint GetWidth() const { return width_; }
    void SetWidth(const CPoint& width);
    void SetLogPen(int style, const CPoint& width, Colour colour);
    void CopyPen(const CPen& other);
    bool CreatePen();
    void DeletePen() { made_ = false; }
    bool hPen() const { return made_; }

private:
    int style_ = kSolid;
    CPoint width_;
    Colour colour_ = 0;
    bool made_ = false;
};

} // namespace ovantis::slider
