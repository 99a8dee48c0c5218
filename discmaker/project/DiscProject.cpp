/*
 * Keeps the used size in whole megabytes within the 16-bit range and converts byte counts to
 * megabytes.
 */
#include "DiscProject.h"

#include "numbers/Numbers.h"

#include <limits>

namespace ovantis::disc {

void DiscProject::AddToUsedSize(double megabytes)
{
    const double sum = RoundHalfEven(double(usedSize) + megabytes);
    if (sum >= std::numeric_limits<std::int16_t>::min() && sum <= std::numeric_limits<std::int16_t>::max())
        usedSize = std::int16_t(sum);
}

double MegabytesOf(std::uintmax_t bytes)
{
    // 1048576 bytes make one megabyte: 3145728 bytes give 3.0.
    return double(bytes) / 1048576.0;
}

} // namespace ovantis::disc
