#pragma once

#include "IniDocument.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ovantis {

// The keys of a profile file that lists its entries in numbered sections ([main] with
// [file1], [file2] … or [brake1] …), found in one pass over its decoded text without a
// copy of any line. It answers as IniDocument does: section and key names match without
// regard to case or the blanks around them, the first of repeated sections and keys
// counts, values come trimmed of blanks, and a file of more lines than the record budget
// is left to IniDocument itself, which reads such a file only up to its budget.
class NumberedIniScan {
public:
    // The names asked for, in ASCII lower case.
    struct Layout {
        std::vector<std::u16string_view> mainKeys; // keys of [main]
        std::vector<std::u16string_view> prefixes; // "file" for [file1] …
        std::vector<std::u16string_view> keys;     // keys of a numbered section
    };
    // Numbered sections beyond this are never asked for (counts are 16-bit).
    static constexpr std::size_t kMostNumber = 32767;

    // `layout` must outlive the scan.
    static NumberedIniScan Scan(QByteArrayView bytes, const Layout& layout,
                                std::size_t mostRecords = IniDocument::kMostRecords);

    std::optional<QStringView> Main(std::size_t key) const;
    std::optional<QStringView> Numbered(std::size_t prefix, std::size_t number, std::size_t key) const;

private:
    struct Span {
        std::int32_t start = 0;
        std::int32_t length = -1; // -1: no such key
    };
    // What the lines being read belong to.
    struct Place {
        std::int32_t prefix = -1; // -1: [main]; -2: a section never asked for
        std::size_t number = 0;
    };

    explicit NumberedIniScan(const Layout& layout) : layout_(&layout) {}
    void Read();
    Place SectionNamed(QStringView name);
    void TakeKey(const Place& place, std::int32_t start, std::int32_t equals, std::int32_t end);
    std::optional<QStringView> Answer(const Span& span) const;

    const Layout* layout_;
    QString text_;
    std::vector<Span> main_;
    bool mainSeen_ = false;
    std::vector<std::vector<Span>> numbered_; // per prefix, `keys` spans per number
    std::vector<std::vector<bool>> seen_;     // per prefix and number
    std::optional<IniDocument> document_;     // for files beyond the budget
};

} // namespace ovantis
