/*
 * Cubic maps between slider positions and hundredths of a decibel, and back for a stored volume.
 */
#include "VolumeFormulas.h"

#include "numbers/Numbers.h"

#include <algorithm>
#include <cmath>

namespace ovantis {

double VolumeForSlider(int sliderValue)
{
    const double x = (100.0 - sliderValue) / 5.0;
    return -(x * x * x);
}

std::optional<int> SliderForSavedVolume(const QString& stored)
{
    const std::optional<std::int64_t> volume = StrictInteger(stored, -1000000000, 1000000000);
    if (!volume)
        return std::nullopt;
    // Inverts the cube: stored −1000 gives cube root 10, so slider 50; positive volumes clamp to
    // 100.
    const int v = 100 - 5 * int(RoundHalfEven(std::cbrt(double(-*volume))));
    return std::min(v, 100);
}

int BalanceForSlider(int sliderValue)
{
    const double d = sliderValue - 50.0;
    return int(std::floor(d * d * d / 13.0));
}

} // namespace ovantis
