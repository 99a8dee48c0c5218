#pragma once

#include <QStringView>

#include <charconv>
#include <string_view>

namespace ovantis {

// A section name such as "file12", made without allocating (a packet has tens of thousands).
class NumberedName {
public:
    NumberedName(std::u16string_view name, std::size_t number)
    {
        length_ = name.copy(text_, sizeof text_ / sizeof *text_ - 20);
        char digits[20];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        for (const char* d = digits; d != end; ++d)
            text_[length_++] = char16_t(*d);
    }
    operator QStringView() const { return QStringView(text_, qsizetype(length_)); }

private:
    char16_t text_[32];
    std::size_t length_ = 0;
};

} // namespace ovantis
