#pragma once

#include "formats/Problem.h"

#include <QString>

namespace ovantis::converter {

// What the user is told about a problem, in English or Russian.
QString ProblemText(Problem problem, bool russian);

} // namespace ovantis::converter
