#pragma once

#include <QWidget>

#include <cstdint>

namespace ovantis::disc {

// The disc-fill bar: one column per step from red at its left to yellow at 255 columns.
class FillGauge : public QWidget {
public:
    explicit FillGauge(QWidget* parent = nullptr);
    void SetPercent(std::int16_t percent);
    int Columns() const { return columns_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int columns_ = 0;
};

} // namespace ovantis::disc
