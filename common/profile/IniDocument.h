#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace ovantis {

// The text of one profile ("INI") file: sections in square brackets holding key=value
// lines. Section and key names match without regard to case or surrounding blanks; the
// first of several equal sections or keys is the one that counts. Lines that are neither
// (comments, blank lines, text without '=') are kept as they are when the file is written
// back, so a change touches only the line of the key it sets.
//
// Packets of tens of thousands of keys are read and written through this class, so it
// keeps the whole text in one string and its lines and sections as spans of it, with no
// allocation per line or per section. Consecutive lines that are no keys are kept as one
// span, and so is a section of a name seen before (it is never looked up). A file of
// millions of tiny keys or sections would still need far more than its size, so a file
// is read into at most kMostRecords lines and sections: what follows is kept as it is,
// like the lines of a repeated section, and never looked up.
class IniDocument {
public:
    // Reads any bytes without failing: a UTF-8 byte order mark is skipped, text that is
    // not valid UTF-8 is read as Windows-1251, and CR LF, LF and lone CR all end a line.
    // Files beyond kMaxFileSize read as empty.
    static IniDocument Parse(QByteArrayView bytes, std::size_t mostRecords = kMostRecords);
    // The same, releasing the bytes once they are decoded.
    static IniDocument ParseReleasing(QByteArray&& bytes, std::size_t mostRecords = kMostRecords);
    static constexpr qsizetype kMaxFileSize = qsizetype(256) << 20;
    // Far beyond the largest packet (32,767 clips) and any settings file.
    static constexpr std::size_t kMostRecords = std::size_t(1) << 21;

    // The text of the file as UTF-8. Every line keeps the line end it was read with, and
    // so does a line whose value changed; new lines end as the file's first line does (LF
    // in a new file). A byte order mark read is written again, and a last line that had
    // no line end still has none while it stays last and unchanged (a changed one ends as
    // the file's first line does).
    QByteArray Serialize() const;

    // Makes room for about `characters` more text in `lines` more lines, for writers that
    // know how much they will write.
    void Reserve(qsizetype characters, qsizetype lines, qsizetype sections);

    // About how many bytes the document holds.
    qsizetype MemoryUsage() const
    {
        return text_.capacity() * qsizetype(sizeof(QChar)) + qsizetype(lines_.capacity() * sizeof(Line)
            + sections_.capacity() * sizeof(Section) + slots_.capacity() * sizeof(Slot)) + qsizetype(sizeof(IniDocument));
    }

    bool IsEmpty() const { return preamble_.first < 0 && sections_.empty(); }

    // The value of the key with the blanks around it removed; nothing when the section
    // or the key is missing. The view lives until the document next changes.
    std::optional<QStringView> Value(QStringView section, QStringView key) const;
    // The values of two keys of one section, which is looked up once.
    std::pair<std::optional<QStringView>, std::optional<QStringView>> Values(QStringView section, QStringView key,
                                                                             QStringView otherKey) const;

    // Keys are written escaped (EscapeKey), so any text is a key that reads back as the
    // same key; a key of another program's file that needed escaping is still found.
    //
    // Sets the value of the key: an existing key keeps its place, a new key follows the
    // last line of its section that is not blank, a new section goes to the end of the
    // file. Line breaks in the names or the value become blanks, so a value can never add
    // lines.
    void SetValue(QStringView section, QStringView key, QStringView value);

private:
    static constexpr std::int32_t kNone = -1;
    // What a line that is no key holds; such lines of one kind in a row share one span.
    static constexpr std::int32_t kText = -1;      // text that is no key (a comment)
    static constexpr std::int32_t kBlank = -2;     // blanks only
    static constexpr std::int32_t kUnreached = -3; // a repeated section's header and lines

    // A line is a span of text_; changed and new lines are appended to text_. The lines of
    // a section form a list through `next`, in the order of the file.
    struct Line {
        std::int32_t start = 0;
        std::int32_t length = 0;
        std::int32_t equals = kText; // offset of the first '=' in a key line, else its kind
        std::int32_t keyStart = 0;   // offset and length of the key, trimmed of blanks
        std::int32_t keyLength = 0;
        std::int32_t next = kNone;
    };
    struct Section {
        std::int32_t headerStart = 0, headerLength = kNone; // the "[name]" line as written
        std::int32_t nameStart = 0, nameLength = 0;         // the name, trimmed
        std::int32_t first = kNone, last = kNone;           // its lines
        std::int32_t lastNonBlank = kNone;                  // where a new key goes after
        std::uint32_t hash = 0;                             // of the name, ignoring case
    };
    struct SectionLookup {
        std::int32_t index; // kNone: no such section
        std::uint32_t hash;
    };

    static IniDocument ParseText(QString text, std::size_t mostRecords, bool byteOrderMark);
    // The line end that follows the span ending at `end`: a line's own, "" for the last
    // line of a file that ends without one.
    QStringView LineEndAfter(std::int32_t end) const;
    QStringView Span(std::int32_t start, std::int32_t length) const { return QStringView(text_).mid(start, length); }
    QStringView TextOf(const Line& line) const { return Span(line.start, line.length); }
    QStringView NameOf(const Section& section) const { return Span(section.nameStart, section.nameLength); }
    QStringView KeyOf(const Line& line) const;

    // Both take names already trimmed of blanks.
    std::int32_t FindKey(const Section& section, QStringView key) const;
    std::optional<QStringView> ValueIn(std::int32_t section, QStringView key) const;
    SectionLookup FindSection(QStringView name) const;
    // A section whose name is not yet in the document goes into the index.
    void AddSection(const Section& section, bool newName);
    void AddLine(Section& section, const Line& line);
    // Appends a line of text followed by `lineEnd` (the document's own when empty).
    std::optional<Line> AppendText(std::initializer_list<QStringView> parts, QStringView lineEnd = {});

    // Open addressing: slots_ hold section numbers (kNone for free) with their names'
    // hashes, so that a probe touches no section but the one it finds; a power of two many.
    struct Slot {
        std::int32_t section = kNone;
        std::uint32_t hash = 0;
    };
    void IndexSection(std::int32_t section);
    // Makes the index room for `sections` names in all.
    void GrowIndex(std::size_t sections);

    QString text_;
    std::vector<Line> lines_;
    Section preamble_; // lines before the first section: never looked up
    std::vector<Section> sections_;
    std::vector<Slot> slots_;
    std::size_t sectionsIndexed_ = 0;
    std::int32_t lastSection_ = kNone; // the section written last: writers mostly stay in one
    std::int32_t parsedSize_ = 0;      // text_ up to here was read; changed and new lines follow it
    bool unterminated_ = false;        // the text read ends without a line end
    bool byteOrderMark_ = false;
    char16_t lineEnd_[2] = {u'\n', 0}; // what new lines end with: the first line end read
};

} // namespace ovantis
