/*
 * Reads and writes M3U playlists. ReadM3u checks and decodes the bytes and then walks the lines.
 * An #EXTINF line sets a title waiting for the next path, other '#' lines are passed over, and
 * each remaining line becomes an entry that takes the waiting title and its line number. A value
 * that is too long, or one entry too many, refuses the list and empties its entries. WriteM3u
 * writes UTF-8 with CR LF line ends, adding a header and "-1" durations in the extended form.
 */
#include "M3uList.h"

#include <algorithm>
#include <optional>

#include "TextLines.h"
#include "TextEncoding.h"

namespace ovantis::converter {
namespace {

constexpr QStringView kHeader = u"#EXTM3U";
constexpr QStringView kInfo = u"#EXTINF:";
constexpr QStringView kLineEnd = u"\r\n";

// The title of an "#EXTINF:<seconds> <attributes>,<title>" line: what follows the first
// comma outside quoted attribute values.
std::optional<QString> InfoTitle(QStringView line)
{
    // The scan starts after the "#EXTINF:" prefix and toggles on each quote. Traced: "#EXTINF:-1
    // tvg-name=\"A, B\",Song" gives "Song".
    bool quoted = false;
    for (qsizetype i = kInfo.size(); i < line.size(); ++i) {
        if (line[i] == u'"')
            quoted = !quoted;
        else if (line[i] == u',' && !quoted)
            return line.sliced(i + 1).trimmed().toString();
    }
    return std::nullopt; // no comma: no title given
}

ListReading& Refused(ListReading& reading)
{
    // A refused reading keeps its problem and encoding but holds no entries.
    reading.entries.clear();
    return reading;
}

} // namespace

ListReading ReadM3u(QByteArrayView bytes)
{
    ListReading reading;
    if ((!HasUtf16Mark(bytes) && !LooksLikeText(bytes))) {
        reading.problem = {Problem::NotText, 0};
        return reading;
    }
    const DecodedText decoded = DecodeLegacyText(bytes);
    // UTF-8 gives a control character only for its own byte, checked above; a code page may
    // give one for another byte.
    if (decoded.encoding.name != u"UTF-8" && !LooksLikeText(decoded.text)) {
        reading.problem = {Problem::NotText, 0};
        return reading;
    }
    if (const int line = LineOfCtrlZ(decoded.text); line > 0) {
        reading.problem = {Problem::NotText, line};
        return reading;
    }
    reading.encoding = decoded.encoding;
    const QList<QStringView> lines = SplitLines(decoded.text);
    reading.entries.reserve(std::min<std::size_t>(std::size_t(lines.size()), kMaxListEntries));
    QString title;
    bool titled = false;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        // A byte order mark may begin any line of lists joined from several files.
        QStringView line = lines[n];
        // Lines are trimmed only when an end is blank, so most lines are not sliced at all.
        if (!line.isEmpty() && (line.front().isSpace() || line.back().isSpace()))
            line = line.trimmed();
        // The mark is stripped repeatedly, with the blanks after it.
        while (line.startsWith(QChar(0xFEFF)))
            line = line.sliced(1).trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'#')) {
            // The tag is matched ignoring case. Any other comment line leaves the waiting title as
            // it is.
            if (StartsWithIgnoringCase(line, QLatin1StringView("#EXTINF:"))) {
                const std::optional<QString> given = InfoTitle(line);
                title = given.value_or(QString());
                titled = given.has_value();
            }
            // A title that is too long is refused at its own #EXTINF line, the first comment line
            // checked after it was set.
            if (title.size() > kMaxListValueLength) {
                reading.problem = {Problem::ValueTooLong, int(n + 1)};
                return Refused(reading);
            }
            continue;
        }
        if (line.size() > kMaxListValueLength) {
            reading.problem = {Problem::ValueTooLong, int(n + 1)};
            return Refused(reading);
        }
        // The limit is checked before an entry is added, so the reported line is that of the first
        // path beyond the limit.
        if (reading.entries.size() == kMaxListEntries) {
            reading.problem = {Problem::TooManyClips, int(n + 1)};
            return Refused(reading);
        }
        // std::exchange hands over the waiting title and clears it, so a path with no #EXTINF
        // before it is read as untitled.
        reading.entries.push_back({line.toString(), std::exchange(title, QString()), std::exchange(titled, false), int(n + 1)});
    }
    return reading;
}

QByteArray WriteM3u(const std::vector<ListEntry>& entries, M3uForm form)
{
    QString text;
    // A size estimate only: about 20 characters per entry for the tag and the line ends.
    qsizetype length = kHeader.size() + 2;
    for (const ListEntry& entry : entries)
        length += entry.path.size() + entry.title.size() + 20;
    text.reserve(length);
    if (form == M3uForm::Extended)
        text.append(kHeader).append(kLineEnd);
    for (const ListEntry& entry : entries) {
        const QStringView path = QStringView(entry.path).trimmed();
        // A blank path is skipped together with its title, since a list line cannot be empty.
        if (path.isEmpty())
            continue;
        if (form == M3uForm::Extended) {
            text.append(u"#EXTINF:-1,");
            AppendOneLine(text, QStringView(entry.title).trimmed());
            text.append(kLineEnd);
        }
        // A path beginning with '#' would read back as a comment, so "./" is put before it, which
        // keeps it a path in the list's own folder.
        if (path.startsWith(u'#'))
            text.append(u"./");
        AppendOneLine(text, path);
        text.append(kLineEnd);
    }
    return text.toUtf8();
}

} // namespace ovantis::converter
