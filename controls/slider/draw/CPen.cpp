/*
 * Keeps a pen description. SetColor, SetStyle and SetWidth remake the pen after storing; SetLogPen
 * and CopyPen store only the description, leaving the made flag as it was. CreatePen merely sets
 * that flag.
 */
#include "CPen.h"

namespace ovantis::slider {

void CPen::SetColor(Colour colour)
{
    colour_ = TranslateColor(colour);
    CreatePen();
}

void CPen::SetStyle(int style)
{
    style_ = style;
    CreatePen();
}

void CPen::SetWidth(const CPoint& width)
{
    width_ = width;
    CreatePen();
}

void CPen::SetLogPen(int style, const CPoint& width, Colour colour)
{
    style_ = style;
    width_ = width;
    colour_ = colour;
}

void CPen::CopyPen(const CPen& other)
{
    style_ = other.style_;
    width_ = other.width_;
    colour_ = other.colour_;
}

bool CPen::CreatePen()
{
    made_ = true;
    return made_;
}

} // namespace ovantis::slider
