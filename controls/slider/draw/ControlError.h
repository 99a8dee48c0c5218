#pragma once

#include <QString>

#include <stdexcept>

namespace ovantis::slider {

// An error the controls raise to their host: a number (380 invalid property value, 32001
// a bad value, -2147221493 = &H8004000B crossed limits) and its description, if any.
class ControlError : public std::runtime_error {
public:
    ControlError(long number, const QString& description = {})
        : std::runtime_error(description.isEmpty() ? "error " + std::to_string(number) : description.toStdString())
        , number_(number)
        , description_(description)
    {
    }
    long Number() const { return number_; }
    QString Description() const { return description_; }

private:
    long number_;
    QString description_;
};

inline constexpr long kInvalidPropertyValue = 380;
inline constexpr long kBadValue = 32001;
inline constexpr long kCrossedLimits = -2147221493; // &H8004000B

} // namespace ovantis::slider
