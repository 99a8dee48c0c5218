/*
 * Draws the disc-fill bar: SetPercent turns a per cent into a column count through FillColumns and
 * schedules a repaint, and paintEvent draws those columns shaded from red toward yellow.
 */
#include "FillGauge.h"

#include "WizardTexts.h"

#include <QPainter>

#include <algorithm>

namespace ovantis::disc {

FillGauge::FillGauge(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
}

void FillGauge::SetPercent(std::int16_t percent)
{
    columns_ = FillColumns(percent);
    update();
}

void FillGauge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Drawing stops at the right edge; column x gets green min(x, 255), so column 255 is yellow.
    const int last = std::min(columns_, width() - 1);
    for (int x = 0; x <= last; ++x) {
        painter.setPen(QColor(255, std::min(x, 255), 0));
        painter.drawLine(x, 0, x, height());
    }
}

} // namespace ovantis::disc
