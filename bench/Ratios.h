#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

namespace ovantis::bench {

// The middle of a set of timings.
inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One line of a report: a measure, its baseline measured in the same run, their ratio and
// the ratio aimed at.
inline void ReportRatio(const char* what, double measured, double baseline, double aim, const char* unit)
{
    std::printf("%-40s %8.2f %s  baseline %7.2f %s  ratio %5.2f  (aim: at most %.0f)\n", what, measured, unit,
                baseline, unit, measured / baseline, aim);
}

} // namespace ovantis::bench
