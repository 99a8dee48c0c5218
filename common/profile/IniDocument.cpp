/*
 * Parses profile text into one string plus index vectors, answers lookups, appends changes and
 * turns the result back into bytes. ParseText splits the text into Line spans chained per Section.
 * Sections are found through an open-addressed hash of case-folded names, and keys by walking a
 * section's list. SetValue writes each new or changed line at the end of text_, so earlier spans
 * stay valid, and Serialize walks the lists in order, giving each span its own line end.
 */
#include "IniDocument.h"

#include "IniText.h"

#include <QStringEncoder>

#include <algorithm>

namespace ovantis {
namespace {

char32_t Folded(QChar c) { return FoldedCase(c); }

std::uint32_t HashIgnoringCase(QStringView name)
{
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const QChar c : name)
        hash = (hash ^ Folded(c)) * 1099511628211ull;
    // FNV's low bits depend only on the characters' low bits; mix the high ones down,
    // since the index takes the low bits.
    hash ^= hash >> 32;
    hash *= 0xbf58476d1ce4e5b9ull;
    return std::uint32_t(hash ^ (hash >> 29));
}

bool EqualIgnoringCase(QStringView a, QStringView b)
{
    // Lengths are compared first, and characters that already match skip the folding.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && Folded(a[i]) != Folded(b[i]))
            return false;
    return true;
}

} // namespace

IniDocument IniDocument::Parse(QByteArrayView bytes, std::size_t mostRecords)
{
    // The limit is checked on the bytes, before anything is decoded; the mark is noted from the
    // bytes so that Serialize can write it again.
    if (bytes.size() > kMaxFileSize)
        return IniDocument();
    return ParseText(DecodeIniText(bytes), mostRecords, bytes.startsWith("\xEF\xBB\xBF"));
}

IniDocument IniDocument::ParseReleasing(QByteArray&& bytes, std::size_t mostRecords)
{
    if (bytes.size() > kMaxFileSize)
        return IniDocument();
    const bool byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
    QString text = DecodeIniText(bytes);
    bytes = QByteArray(); // gone before the lines are indexed: a file costs its text, not its text and bytes
    return ParseText(std::move(text), mostRecords, byteOrderMark);
}

IniDocument IniDocument::ParseText(QString text, std::size_t mostRecords, bool byteOrderMark)
{
    IniDocument document;
    document.text_ = std::move(text);
    document.byteOrderMark_ = byteOrderMark;
    const QChar* data = document.text_.constData();
    const auto size = std::int32_t(document.text_.size());
    document.parsedSize_ = size;
    // The text read is unterminated when it ends in anything but LF or CR; LineEndAfter then gives
    // its last line no line end.
    document.unterminated_ = size > 0 && data[size - 1] != u'\n' && data[size - 1] != u'\r';
    Section* current = &document.preamble_;
    bool unreached = false; // inside a repeated section
    bool firstEnd = true;
    std::int32_t start = 0;
    while (start < size) {
        // Once lines and sections together reach mostRecords, the rest of the text becomes one
        // kUnreached line of the current section. Its trailing line end is cut off so that
        // LineEndAfter supplies it: for a rest of "a=1\r\nb=2\r\n" the span ends before the last
        // CR LF.
        if (document.lines_.size() + document.sections_.size() >= mostRecords) {
            // The rest as one span; its last line end follows it.
            std::int32_t end = size;
            if (data[end - 1] == u'\n' || data[end - 1] == u'\r')
                end -= (data[end - 1] == u'\n' && end - 2 >= start && data[end - 2] == u'\r') ? 2 : 1;
            document.AddLine(*current, Line{start, end - start, kUnreached, 0, 0, kNone});
            break;
        }
        std::int32_t end = start, equals = kText;
        for (; end < size; ++end) {
            const char16_t c = data[end].unicode();
            // Line ends and '=' all lie at or below '=', so most characters cost one comparison;
            // equals keeps the offset, from the line's start, of the first '=' only.
            if (c > u'=')
                continue;
            if (c == u'\n' || c == u'\r')
                break;
            if (c == u'=' && equals == kText)
                equals = end - start;
        }
        Line line{start, end - start, equals, 0, 0, kNone};
        const QStringView text = TrimBlanks(document.TextOf(line));
        if (text.startsWith(u'[')) {
            // The name runs from after '[' to the first ']', or to the end of the line when there
            // is none, and is then trimmed.
            QStringView name = text.mid(1);
            if (const qsizetype close = name.indexOf(u']'); close >= 0)
                name = name.left(close);
            name = TrimBlanks(name);
            const SectionLookup lookup = document.FindSection(name);
            // A name already in the document starts a repeated section: its header and every line
            // up to the next new section go into the current section as kUnreached, so only the
            // first section of a name is ever found.
            unreached = lookup.index != kNone;
            if (unreached) {
                line.equals = kUnreached;
                document.AddLine(*current, line);
            } else {
                Section section;
                section.headerStart = line.start;
                section.headerLength = line.length;
                section.nameStart = std::int32_t(name.data() - data);
                section.nameLength = std::int32_t(name.size());
                section.hash = lookup.hash;
                // The hash that FindSection computed is kept, so indexing the section does not
                // hash the name again.
                document.AddSection(section, true);
                current = &document.sections_.back();
            }
        } else {
            if (unreached)
                line.equals = kUnreached;
            else if (equals != kText) {
                // keyStart is relative to the line's start; key lines of the preamble are stored
                // too, but the preamble is never searched.
                const QStringView key = TrimBlanks(document.TextOf(line).left(equals));
                line.keyStart = std::int32_t(key.data() - (data + start));
                line.keyLength = std::int32_t(key.size());
            } else if (text.isEmpty())
                line.equals = kBlank;
            document.AddLine(*current, line);
        }
        start = end;
        if (start < size) {
            const bool crlf = data[start] == u'\r' && start + 1 < size && data[start + 1] == u'\n';
            // The first line end of the file becomes the one that new lines get; CR LF is kept as
            // two characters, LF or a lone CR as one.
            if (firstEnd) {
                document.lineEnd_[0] = data[start].unicode();
                document.lineEnd_[1] = crlf ? u'\n' : 0;
                firstEnd = false;
            }
            start += crlf ? 2 : 1;
        }
    }
    return document;
}

QStringView IniDocument::LineEndAfter(std::int32_t end) const
{
    const QStringView own(lineEnd_, lineEnd_[1] ? 2 : 1);
    // Only the span ending exactly where the read text ended without a line end gets none;
    // appended lines always carry their end in text_, so it is read back from there.
    if (end == parsedSize_ && unterminated_)
        return {};
    if (end >= text_.size())
        return own;
    const QChar c = text_[end];
    if (c == u'\n')
        return QStringView(text_).sliced(end, 1);
    if (c == u'\r')
        return QStringView(text_).sliced(end, end + 1 < text_.size() && text_[end + 1] == u'\n' ? 2 : 1);
    return own;
}

QByteArray IniDocument::Serialize() const
{
    // Encoded straight into the bytes: no second copy of the text on the way.
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // Room for the whole text plus up to two characters per span, since an owed line end can come
    // before each of them.
    QByteArray bytes(utf8.requiredSpace(text_.size() + 2 * qsizetype(lines_.size() + sections_.size() + 1)) + 3,
                     Qt::Uninitialized);
    char* out = bytes.data();
    const QStringView own(lineEnd_, lineEnd_[1] ? 2 : 1);
    bool owedLineEnd = false; // the last line read had no line end, and more follows it
    auto append = [&](QStringView text) { out = AppendIniText(utf8, out, text); };
    auto appendSpan = [&](std::int32_t start, std::int32_t length) {
        // Example: "a=1" read without a line end, then a new key "b" set: "a=1" goes out bare,
        // owedLineEnd is set, and "\n" is written before "b=2\n".
        if (owedLineEnd) {
            append(own);
            owedLineEnd = false;
        }
        append(Span(start, length));
        const QStringView end = LineEndAfter(start + length);
        append(end);
        owedLineEnd = end.isEmpty();
    };
    auto appendLines = [&](const Section& section) {
        for (std::int32_t i = section.first; i != kNone; i = lines_[std::size_t(i)].next)
            appendSpan(lines_[std::size_t(i)].start, lines_[std::size_t(i)].length);
    };
    // Output follows the lists, not text_: changed lines sit at the end of text_ but are written
    // in their old places.
    appendLines(preamble_);
    for (const Section& section : sections_) {
        appendSpan(section.headerStart, section.headerLength);
        appendLines(section);
    }
    bytes.truncate(out - bytes.constData());
    // A mark read is written again; text that starts with U+FEFF needs one, so that it is
    // not taken for a mark when read.
    if (byteOrderMark_ || bytes.startsWith("\xEF\xBB\xBF") || HoldsFileNameBytes(bytes))
        bytes.prepend("\xEF\xBB\xBF");
    return bytes;
}

void IniDocument::Reserve(qsizetype characters, qsizetype lines, qsizetype sections)
{
    text_.reserve(text_.size() + characters);
    lines_.reserve(lines_.size() + std::size_t(lines));
    sections_.reserve(sections_.size() + std::size_t(sections));
    // The index grows now for the sections to come, so adding them later needs no rehash.
    GrowIndex(sectionsIndexed_ + std::size_t(sections));
}

std::optional<QStringView> IniDocument::Value(QStringView section, QStringView key) const
{
    return ValueIn(FindSection(TrimBlanks(section)).index, key);
}

std::pair<std::optional<QStringView>, std::optional<QStringView>> IniDocument::Values(QStringView section, QStringView key,
                                                                                      QStringView otherKey) const
{
    const std::int32_t found = FindSection(TrimBlanks(section)).index;
    return {ValueIn(found, key), ValueIn(found, otherKey)};
}

std::optional<QStringView> IniDocument::ValueIn(std::int32_t found, QStringView key) const
{
    if (found == kNone)
        return std::nullopt;
    const Section& inSection = sections_[std::size_t(found)];
    std::int32_t line;
    if (KeyNeedsEscape(key)) {
        // A key written by another program holds such a key as it came, trimmed.
        line = FindKey(inSection, EscapeKey(key));
        if (line == kNone)
            line = FindKey(inSection, TrimBlanks(key));
    } else {
        line = FindKey(inSection, key);
    }
    if (line == kNone)
        return std::nullopt;
    // The value is what follows the first '=', trimmed; a key with an empty value gives an empty
    // view, not nothing.
    const Line& keyLine = lines_[std::size_t(line)];
    return TrimBlanks(TextOf(keyLine).mid(keyLine.equals + 1));
}

void IniDocument::SetValue(QStringView section, QStringView key, QStringView value)
{
    const QStringView sectionName = TrimBlanks(section);
    QString escapedKey;
    QStringView keyName = key;
    if (KeyNeedsEscape(key))
        keyName = escapedKey = EscapeKey(key);
    const SectionLookup lookup = FindSection(sectionName);
    std::int32_t index = lookup.index;
    // A missing section gets a "[name]" header appended; when text_ would pass kMaxFileSize,
    // nothing is set.
    if (index == kNone) {
        const std::optional<Line> header = AppendText({u"[", sectionName, u"]"});
        if (!header)
            return;
        Section added;
        added.headerStart = header->start;
        added.headerLength = header->length;
        added.nameStart = header->start + 1;
        added.nameLength = std::int32_t(sectionName.size());
        added.hash = lookup.hash;
        AddSection(added, true);
        index = std::int32_t(sections_.size()) - 1;
    }
    // Kept for FindSection's shortcut; index is always the first section of its name, since
    // FindSection finds only such sections and a new one has a new name.
    lastSection_ = index;
    Section& target = sections_[std::size_t(index)];
    // An existing key is rewritten where it stands in the list: a new span at the end of text_
    // holds the key as first written (its case kept), '=' and the value, and nothing points at the
    // old span any more. When the append does not fit, the old value stays.
    if (const std::int32_t existing = target.first == kNone ? kNone : FindKey(target, keyName); existing != kNone) {
        const Line& old = lines_[std::size_t(existing)];
        const QString writtenKey = KeyOf(old).toString();
        const QString oldEnd = LineEndAfter(old.start + old.length).toString(); // the line keeps its line end
        if (const std::optional<Line> changed = AppendText({writtenKey, u"=", value}, oldEnd)) {
            Line& line = lines_[std::size_t(existing)];
            line.start = changed->start;
            line.length = changed->length;
            line.equals = line.keyLength = std::int32_t(writtenKey.size());
            line.keyStart = 0;
        }
        return;
    }
    std::optional<Line> line = AppendText({keyName, u"=", value});
    if (!line)
        return;
    line->equals = line->keyLength = std::int32_t(keyName.size());
    const auto added = std::int32_t(lines_.size());
    // A new key goes right after the section's last key or text line, ahead of trailing blank
    // lines and repeated-section spans; with none, it goes first. For lines "a=1" and "" and a new
    // key "b", b lands between them.
    if (target.lastNonBlank == kNone) {
        line->next = target.first;
        target.first = added;
    } else {
        line->next = lines_[std::size_t(target.lastNonBlank)].next;
        lines_[std::size_t(target.lastNonBlank)].next = added;
    }
    if (line->next == kNone)
        target.last = added;
    target.lastNonBlank = added;
    lines_.push_back(*line);
}

QStringView IniDocument::KeyOf(const Line& line) const { return Span(line.start + line.keyStart, line.keyLength); }

std::int32_t IniDocument::FindKey(const Section& section, QStringView key) const
{
    // A linear walk of the section's list; equals below zero marks lines that are not keys, and
    // the first match wins.
    for (std::int32_t i = section.first; i != kNone; i = lines_[std::size_t(i)].next) {
        const Line& line = lines_[std::size_t(i)];
        if (line.equals >= 0 && EqualIgnoringCase(KeyOf(line), key))
            return i;
    }
    return kNone;
}

IniDocument::SectionLookup IniDocument::FindSection(QStringView name) const
{
    // lastSection_ is always the first section of its name, so it may answer for the index.
    if (lastSection_ != kNone) {
        const Section& last = sections_[std::size_t(lastSection_)];
        if (EqualIgnoringCase(NameOf(last), name))
            return {lastSection_, last.hash};
    }
    const std::uint32_t hash = HashIgnoringCase(name);
    if (slots_.empty())
        return {kNone, hash};
    const std::size_t mask = slots_.size() - 1;
    // Linear probing stops at a free slot, and one always exists, since IndexSection keeps the
    // table at most half full.
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const Slot& entry = slots_[slot];
        if (entry.section == kNone)
            return {kNone, hash};
        if (entry.hash == hash && EqualIgnoringCase(NameOf(sections_[std::size_t(entry.section)]), name))
            return {entry.section, hash};
    }
}

void IniDocument::AddSection(const Section& section, bool newName)
{
    sections_.push_back(section);
    if (newName) // only the first section of a name is looked up
        IndexSection(std::int32_t(sections_.size()) - 1);
}

void IniDocument::AddLine(Section& section, const Line& line)
{
    // Consecutive lines of the same non-key kind merge: the previous span grows to end where this
    // one ends and takes in the line end between them. This holds because parsed lines lie in
    // text_ in order.
    if (line.equals < 0 && section.last != kNone) {
        Line& previous = lines_[std::size_t(section.last)];
        if (previous.equals == line.equals) { // one more line of the same kind: the span grows
            previous.length = line.start + line.length - previous.start;
            return;
        }
    }
    const auto added = std::int32_t(lines_.size());
    lines_.push_back(line);
    if (section.last == kNone)
        section.first = added;
    else
        lines_[std::size_t(section.last)].next = added;
    section.last = added;
    // Blank and kUnreached lines leave lastNonBlank unchanged, so new keys are set before them.
    if (line.equals >= 0 || line.equals == kText)
        section.lastNonBlank = added;
}

std::optional<IniDocument::Line> IniDocument::AppendText(std::initializer_list<QStringView> parts, QStringView lineEnd)
{
    if (lineEnd.isEmpty())
        lineEnd = QStringView(lineEnd_, lineEnd_[1] ? 2 : 1);
    qsizetype length = 0;
    for (const QStringView part : parts)
        length += part.size();
    const qsizetype start = text_.size();
    // Counted in characters of text_; a line that would pass the limit is not appended at all.
    if (start + length + lineEnd.size() > kMaxFileSize)
        return std::nullopt;
    text_.resize(start + length + lineEnd.size());
    char16_t* const first = reinterpret_cast<char16_t*>(text_.data()) + start;
    char16_t* out = first;
    for (const QStringView part : parts)
        out = std::copy(part.utf16(), part.utf16() + part.size(), out);
    unsigned low = 0; // whether anything is as low as a line end: rarely
    for (const char16_t* c = first; c != out; ++c)
        low |= unsigned(*c <= u'\r');
    // Only a line that holds some character at or below CR gets the second pass, which turns LF
    // and CR into blanks.
    if (low)
        std::replace_if(first, out, [](char16_t c) { return c == u'\n' || c == u'\r'; }, u' ');
    std::copy(lineEnd.utf16(), lineEnd.utf16() + lineEnd.size(), out);
    return Line{std::int32_t(start), std::int32_t(length), kText, 0, 0, kNone};
}

void IniDocument::IndexSection(std::int32_t section)
{
    // The table grows before it would be more than half full: with 16 slots, the ninth section
    // doubles it to 32.
    if ((sectionsIndexed_ + 1) * 2 > slots_.size())
        GrowIndex(sectionsIndexed_ + 1);
    const std::uint32_t hash = sections_[std::size_t(section)].hash;
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash & mask;
    while (slots_[slot].section != kNone)
        slot = (slot + 1) & mask;
    slots_[slot] = {section, hash};
    ++sectionsIndexed_;
}

void IniDocument::GrowIndex(std::size_t sections)
{
    // Never fewer than 16 slots, doubled until twice the sections fit, so the size stays a power
    // of two and the mask works; an unchanged size skips the rehash.
    std::size_t size = std::max<std::size_t>(16, slots_.size());
    while (sections * 2 > size)
        size *= 2;
    if (size == slots_.size())
        return;
    std::vector<Slot> old(size);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& entry : old) {
        if (entry.section == kNone)
            continue;
        std::size_t slot = entry.hash & mask;
        while (slots_[slot].section != kNone)
            slot = (slot + 1) & mask;
        slots_[slot] = entry;
    }
}

} // namespace ovantis
