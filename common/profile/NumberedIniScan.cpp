/*
 * Scan sizes the span tables from the layout, then either hands a file with more lines than the
 * record budget to IniDocument::Parse or decodes the bytes once into text_ and runs Read over
 * them. Read walks the text line by line. At each section header it moves the current Place
 * through SectionNamed, and it hands each key line to TakeKey, which keeps only the first value's
 * offset and length in text_. Main and Numbered answer from document_ when it is set, else slice
 * text_ by the stored span, so an answer points into the scan's own text and lasts only as long as
 * the scan.
 */
#include "NumberedIniScan.h"

#include "IniText.h"
#include "playlist/NumberedName.h"

#include <algorithm>

namespace ovantis {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// Whether `text` is `lower` (ASCII lower case) without regard to case.
bool IsName(QStringView text, std::u16string_view lower)
{
    // A name of another length can never match, so the per-unit loop below runs only on equal
    // lengths.
    if (std::size_t(text.size()) != lower.size())
        return false;
    // Each UTF-16 unit matches as it is or after FoldedCase, so "MAIN" matches "main".
    for (std::size_t i = 0; i < lower.size(); ++i)
        if (text[qsizetype(i)].unicode() != lower[i] && FoldedCase(text[qsizetype(i)]) != lower[i])
            return false;
    return true;
}

} // namespace

NumberedIniScan NumberedIniScan::Scan(QByteArrayView bytes, const Layout& layout, std::size_t mostRecords)
{
    // main_ gets one span per [main] key now; numbered_ and seen_ get one empty table per prefix,
    // which SectionNamed grows when a section's number first needs it.
    NumberedIniScan scan(layout);
    scan.main_.resize(layout.mainKeys.size());
    scan.numbered_.resize(layout.prefixes.size());
    scan.seen_.resize(layout.prefixes.size());
    // A file over the size limit answers nothing: every span stays at -1 and no document is
    // parsed.
    if (bytes.size() > IniDocument::kMaxFileSize)
        return scan;
    // Every record of the store takes a line at least, and every line but the last ends
    // in CR or LF, which are the same bytes in every encoding read: a file of fewer bytes
    // than the budget is within it.
    const auto lineEnds = [&] {
        return std::size_t(std::count_if(bytes.begin(), bytes.end(), [](char c) { return c == '\n' || c == '\r'; }));
    };
    // The byte count is checked first because it costs nothing: fewer bytes than the budget cannot
    // hold more lines. With a budget of 1000, 999 line ends make 1000 lines and are scanned here,
    // while 1000 line ends make 1001 and go to IniDocument.
    if (std::size_t(bytes.size()) >= mostRecords && lineEnds() + 1 > mostRecords) {
        scan.document_ = IniDocument::Parse(bytes, mostRecords);
        return scan;
    }
    // text_ must stay unchanged for the scan's life, because every span is an offset into it.
    scan.text_ = DecodeIniText(bytes);
    scan.Read();
    return scan;
}

void NumberedIniScan::Read()
{
    const char16_t* data = reinterpret_cast<const char16_t*>(text_.constData());
    const auto size = std::int32_t(text_.size());
    // Place -2 means key lines before any header are skipped.
    Place place{-2, 0}; // the lines before the first section are never looked up
    // Without a CR, only LF ends a line, and both it and the '=' are found a block at a time.
    const bool onlyLf = !QStringView(text_).contains(u'\r');
    std::int32_t start = 0;
    while (start < size) {
        std::int32_t end = start, equals = -1;
        if (onlyLf) {
            const QStringView rest(data + start, size - start);
            const qsizetype lf = rest.indexOf(u'\n');
            end = lf < 0 ? size : start + std::int32_t(lf);
            const qsizetype sign = QStringView(data + start, end - start).indexOf(u'=');
            equals = sign < 0 ? -1 : start + std::int32_t(sign);
        } else {
            for (; end < size; ++end) {
                const char16_t c = data[end];
                // Characters above '=' are neither a line end nor '=', so one comparison passes
                // over most text.
                if (c > u'=')
                    continue;
                if (c == u'\n' || c == u'\r')
                    break;
                // Only the first '=' splits the key from the value, so "a=b=c" gives key "a" and
                // value "b=c".
                if (c == u'=' && equals < 0)
                    equals = end;
            }
        }
        std::int32_t first = start;
        while (first < end && IsBlank(data[first]))
            ++first;
        // A line whose first non-blank is '[' is a header even if it holds '='.
        if (first < end && data[first] == u'[') {
            std::int32_t last = end;
            while (last > first && IsBlank(data[last - 1]))
                --last;
            // The name runs from after '[' to the first ']', or to the trimmed line end when there
            // is no ']'. For example, "[ file3 ] ; x" gives " file3 ", which is then trimmed to
            // "file3".
            QStringView name(data + first + 1, last - first - 1);
            if (const qsizetype close = name.indexOf(u']'); close >= 0)
                name = name.left(close);
            place = SectionNamed(TrimBlanks(name));
        } else if (equals >= 0 && place.prefix != -2) {
            TakeKey(place, start, equals, end);
        }
        start = end;
        if (start < size)
            start += (data[start] == u'\r' && start + 1 < size && data[start + 1] == u'\n') ? 2 : 1;
    }
}

NumberedIniScan::Place NumberedIniScan::SectionNamed(QStringView name)
{
    if (IsName(name, u"main")) {
        // A second [main] reads as a section never asked for, so the first one's keys stand.
        if (mainSeen_)
            return {-2, 0};
        mainSeen_ = true;
        return {-1, 0};
    }
    for (std::size_t p = 0; p < layout_->prefixes.size(); ++p) {
        const std::u16string_view prefix = layout_->prefixes[p];
        const auto length = qsizetype(prefix.size());
        // The name must be the prefix followed by one to five characters, and five digits are
        // enough for kMostNumber.
        if (name.size() <= length || name.size() > length + 5 || !IsName(name.left(length), prefix))
            continue;
        const QStringView digits = name.sliced(length);
        // A leading zero rejects "file0" and "file01" alike, so each number has exactly one
        // spelling.
        if (digits[0] == u'0')
            return {-2, 0};
        std::size_t number = 0;
        for (const QChar c : digits) {
            if (c < u'0' || c > u'9')
                return {-2, 0};
            number = number * 10 + std::size_t(c.unicode() - u'0');
        }
        if (number > kMostNumber)
            return {-2, 0};
        std::vector<bool>& seen = seen_[p];
        if (number >= seen.size()) {
            // Growth doubles, but always reaches number + 1 and never exceeds kMostNumber + 1.
            // From size 0, [file5] grows to 6; a later [file7] grows to max(8, 12) = 12. numbered_
            // grows with it, so each number owns keys.size() spans.
            const std::size_t grown = std::min(kMostNumber + 1, std::max(number + 1, seen.size() * 2));
            seen.resize(grown);
            numbered_[p].resize(grown * layout_->keys.size());
        }
        // A repeated section is ignored, so the first one's keys stand.
        if (seen[number])
            return {-2, 0};
        seen[number] = true;
        return {std::int32_t(p), number};
    }
    return {-2, 0};
}

void NumberedIniScan::TakeKey(const Place& place, std::int32_t start, std::int32_t equals, std::int32_t end)
{
    // The key is the text between the line start and '=', with the blanks around it removed.
    const QStringView key = TrimBlanks(QStringView(text_).sliced(start, equals - start));
    const std::vector<std::u16string_view>& names = place.prefix == -1 ? layout_->mainKeys : layout_->keys;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (!IsName(key, names[k]))
            continue;
        // A numbered section's span for key k sits at number * keys.size() + k.
        Span& span = place.prefix == -1 ? main_[k] : numbered_[std::size_t(place.prefix)][place.number * names.size() + k];
        // Only the first occurrence of a key is stored; later repeats leave its span alone.
        if (span.length < 0) {
            const QStringView value = TrimBlanks(QStringView(text_).sliced(equals + 1, end - equals - 1));
            // The span is stored as an offset from the start of text_, because TrimBlanks returns
            // a view into the same buffer.
            span = {std::int32_t(value.data() - text_.constData()), std::int32_t(value.size())};
        }
        return;
    }
}

std::optional<QStringView> NumberedIniScan::Answer(const Span& span) const
{
    // A key present with an empty value gives an empty view, not nothing.
    if (span.length < 0)
        return std::nullopt;
    return QStringView(text_).sliced(span.start, span.length);
}

std::optional<QStringView> NumberedIniScan::Main(std::size_t key) const
{
    // Files over the budget are looked up by name in IniDocument, which read them only up to the
    // budget.
    if (document_)
        return document_->Value(u"main", layout_->mainKeys[key]);
    return Answer(main_[key]);
}

std::optional<QStringView> NumberedIniScan::Numbered(std::size_t prefix, std::size_t number, std::size_t key) const
{
    if (document_)
        return document_->Value(NumberedName(layout_->prefixes[prefix], number), layout_->keys[key]);
    // A number past the grown table, or one never seen as a section, answers nothing and never
    // indexes out of range.
    if (number >= seen_[prefix].size() || !seen_[prefix][number])
        return std::nullopt;
    return Answer(numbered_[prefix][number * layout_->keys.size() + key]);
}

} // namespace ovantis
