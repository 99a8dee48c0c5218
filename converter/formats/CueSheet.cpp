/*
 * Reads and writes CUE sheets. ReadCueSheet limits the size, checks that the bytes look like text,
 * decodes them, refuses a Ctrl-Z, and then hands the lines to SheetReader. SheetReader builds the
 * sheet's files and tracks in order and stops at the first fault, together with its line.
 * WriteCueSheet writes a sheet back as UTF-8 with CR LF line ends, and the remaining helpers
 * convert between "mm:ss:ff" times, frame counts, brake seconds and file type words.
 */
#include "CueSheet.h"

#include "TextEncoding.h"
#include "TextLines.h"
#include "numbers/Numbers.h"

#include <algorithm>
#include <cmath>

namespace ovantis::converter {
namespace {

constexpr QStringView kLineEnd = u"\r\n";
// A time's minutes field holds at most four digits, so 9999 minutes is the longest time read, and
// FrameOfSeconds refuses anything beyond it.
constexpr qint64 kMaxMinutes = 9999;

// The next word of a command line and what follows it.
QStringView TakeWord(QStringView& rest)
{
    // The word ends at the first whitespace, and rest is left pointing past it, so repeated calls
    // walk the line. Traced: "  TRACK 01 AUDIO" gives "TRACK" and leaves "01 AUDIO". An empty rest
    // gives an empty word.
    rest = rest.trimmed();
    qsizetype end = 0;
    while (end < rest.size() && !rest[end].isSpace())
        ++end;
    const QStringView word = rest.first(end);
    rest = rest.sliced(end).trimmed();
    return word;
}

// A text argument (TITLE, PERFORMER): between the first and the last quote of the line,
// so that quotes inside a title, which rippers write as they are, stay; unquoted, the
// rest of the line.
QString TakeText(QStringView rest)
{
    rest = rest.trimmed();
    if (!rest.startsWith(u'"'))
        return rest.toString();
    // close must be above 0 because position 0 is the opening quote itself. A lone opening quote
    // keeps the rest: "\"Abc" gives "Abc". "\"A \"big\" song\"" gives "A \"big\" song".
    const qsizetype close = rest.lastIndexOf(u'"');
    return (close > 0 ? rest.sliced(1, close - 1) : rest.sliced(1)).toString();
}

// The name and the type of a FILE line: a quoted name up to the line's last quote, or an
// unquoted one that runs up to the last word, the type.
std::pair<QString, QString> FileAndType(QStringView rest)
{
    rest = rest.trimmed();
    if (rest.startsWith(u'"')) {
        const qsizetype close = rest.lastIndexOf(u'"');
        // A quoted name with no closing quote takes the rest of the line as the name and has no
        // type.
        if (close <= 0)
            return {rest.sliced(1).toString(), {}};
        return {rest.sliced(1, close - 1).toString(), rest.sliced(close + 1).trimmed().toString()};
    }
    // Without quotes the last word is the type. Traced: "My Song.wav WAVE" gives ("My Song.wav",
    // "WAVE"). A single word is taken as the name with no type.
    qsizetype last = rest.size();
    while (last > 0 && !rest[last - 1].isSpace())
        --last;
    if (last == 0)
        return {rest.toString(), {}};
    return {rest.first(last).trimmed().toString(), rest.sliced(last).toString()};
}

std::optional<int> TwoDigits(QStringView text, int maximum)
{
    // Exactly two digits are required. Traced: "07" gives 7, "7" is refused, and "60" is refused
    // when maximum is 59.
    if (text.size() != 2 || !text[0].isDigit() || !text[1].isDigit())
        return std::nullopt;
    const int value = text[0].digitValue() * 10 + text[1].digitValue();
    return value <= maximum ? std::optional<int>(value) : std::nullopt;
}

// A track number: one to four digits (a sheet numbers its tracks 1 to 99).
std::optional<int> TrackNumber(QStringView text)
{
    // Leading zeros are accepted ("0001" is 1). The range up to 99 is checked by StartTrack.
    if (text.isEmpty() || text.size() > 4 || !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    return text.toInt();
}

bool IsCommandWord(QStringView word)
{
    // Letters and underscores only, so a first word holding digits or punctuation marks the line
    // as damaged, not as a command to skip.
    return !word.isEmpty() && std::all_of(word.begin(), word.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
    });
}

QString Quoted(QStringView text)
{
    return u'"' + OneLine(text).trimmed() + u'"';
}

// Reads a sheet line by line, keeping where it is: the current FILE and TRACK.
class SheetReader {
public:
    ProblemAt Read(const QList<QStringView>& lines)
    {
        // Lines are counted from 1, and reading stops at the first line that gives a problem.
        for (qsizetype n = 0; n < lines.size(); ++n) {
            line_ = int(n + 1);
            if (const Problem problem = ReadLine(lines[n].trimmed()); problem != Problem::None)
                return {problem, line_};
        }
        // The last track never got its INDEX 01, so the fault is reported at the last line read.
        if (track_ && track_->startFrame < 0)
            return {Problem::CueBadTime, line_};
        if (sheet.files.empty() || (sheet.files.size() == 1 && sheet.files[0].tracks.empty()))
            return {Problem::CueNoTrack, 0};
        return {};
    }

    CueSheet sheet;

private:
    Problem ReadLine(QStringView line)
    {
        if (line.isEmpty())
            return Problem::None;
        QStringView rest = line;
        // The command is upper-cased, so "track" and "Track" are read like "TRACK".
        const QString command = TakeWord(rest).toString().toUpper();
        if (command == u"REM")
            return Problem::None;
        if (command == u"TITLE" || command == u"PERFORMER") {
            const bool title = command == u"TITLE";
            QString text = TakeText(rest);
            // The length is checked before the text is placed, even when the text is then dropped
            // because it sits between a FILE line and its first TRACK.
            if (text.size() > kMaxCueTextLength)
                return Problem::ValueTooLong;
            if (track_)
                (title ? track_->title : track_->performer) = std::move(text);
            else if (sheet.files.empty())
                (title ? sheet.title : sheet.performer) = std::move(text);
            // Between a FILE and its first TRACK a text names neither the disc nor a track.
            return Problem::None;
        }
        if (command == u"FILE")
            return StartFile(rest);
        if (command == u"TRACK")
            return StartTrack(rest);
        if (command == u"INDEX")
            return ReadIndex(rest);
        // CATALOG, ISRC, FLAGS, PREGAP, SONGWRITER and the like say nothing a packet keeps.
        return IsCommandWord(command) ? Problem::None : Problem::CueDamaged;
    }

    Problem StartFile(QStringView rest)
    {
        // FILE lines count against the same limit of 99 as tracks, since each file holds at least
        // one track in a usable sheet.
        if (sheet.files.size() == kMaxCueTracks)
            return Problem::CueTooManyTracks;
        auto [path, type] = FileAndType(rest);
        path = path.trimmed();
        if (path.isEmpty())
            return Problem::CueDamaged;
        if (path.size() > kMaxCueTextLength)
            return Problem::ValueTooLong;
        sheet.files.push_back(CueFile{std::move(path), std::move(type), {}});
        // INDEX 01 times restart in each file, so their order is checked only within one file.
        lastStart_ = -1;
        // A track whose INDEX 01 is still to come lies in this file: its gap was appended
        // to the previous one.
        if (track_ && track_->startFrame < 0) {
            // This is the file before the one just pushed. It exists because a pending track lies
            // in an earlier file. Traced: FILE a.wav, TRACK 02, INDEX 00 03:10:00, FILE b.wav,
            // INDEX 01 00:00:00 leaves track 2 in b.wav, starting at frame 0.
            std::vector<CueTrack>& previous = sheet.files[sheet.files.size() - 2].tracks;
            sheet.files.back().tracks.push_back(std::move(previous.back()));
            previous.pop_back();
            track_ = &sheet.files.back().tracks.back();
        } else {
            track_ = nullptr;
        }
        return Problem::None;
    }

    Problem StartTrack(QStringView rest)
    {
        // A new TRACK while the previous one still lacks INDEX 01 is refused as a bad time.
        if (track_ && track_->startFrame < 0)
            return Problem::CueBadTime;
        if (sheet.files.empty())
            return Problem::CueDamaged;
        const std::optional<int> number = TrackNumber(TakeWord(rest));
        // Numbers must rise across the whole sheet, because lastNumber_ is never reset per file.
        // Starting from 0 also refuses a track numbered 0.
        if (!number || *number <= lastNumber_)
            return Problem::CueDamaged;
        if (*number > int(kMaxCueTracks))
            return Problem::CueTooManyTracks;
        lastNumber_ = *number;
        std::vector<CueTrack>& tracks = sheet.files.back().tracks;
        // A startFrame of -1 marks a track whose INDEX 01 has not been read yet.
        tracks.push_back(CueTrack{*number, {}, {}, -1});
        track_ = &tracks.back();
        return Problem::None;
    }

    Problem ReadIndex(QStringView rest)
    {
        if (!track_)
            return Problem::CueDamaged;
        const std::optional<int> index = TwoDigits(TakeWord(rest), 99);
        if (!index)
            return Problem::CueDamaged;
        const std::optional<qint64> frames = CueTimeFrames(TakeWord(rest));
        // The time is checked for every index, so a broken INDEX 00 also refuses the sheet,
        // although only INDEX 01 is kept.
        if (!frames)
            return Problem::CueBadTime;
        if (*index != 1)
            return Problem::None;
        // A second INDEX 01 for one track is refused, as is a start that is not strictly after the
        // previous one in the file. Because lastStart_ starts at -1, a first start at 00:00:00
        // passes, and a second one at 00:00:00 fails.
        if (track_->startFrame >= 0 || *frames <= lastStart_)
            return Problem::CueBadTime;
        track_->startFrame = lastStart_ = *frames;
        return Problem::None;
    }

    CueTrack* track_ = nullptr;
    int lastNumber_ = 0;
    qint64 lastStart_ = -1;
    int line_ = 0;
};

} // namespace

CueReading ReadCueSheet(QByteArrayView bytes)
{
    CueReading reading;
    // A UTF-16 mark skips the byte check, since UTF-16 text holds zero bytes. The text is checked
    // again once it has been decoded.
    if (bytes.size() > kMaxCueBytes || (!HasUtf16Mark(bytes) && !LooksLikeText(bytes))) {
        reading.problem = {Problem::NotText, 0};
        return reading;
    }
    DecodedText decoded = DecodeLegacyText(bytes);
    if (!LooksLikeText(decoded.text)) {
        reading.problem = {Problem::NotText, 0};
        return reading;
    }
    if (const int line = LineOfCtrlZ(decoded.text); line > 0) {
        reading.problem = {Problem::NotText, line};
        return reading;
    }
    reading.encoding = decoded.encoding;
    SheetReader reader;
    reading.problem = reader.Read(SplitLines(decoded.text));
    // The sheet is kept only when reading succeeded, so a refused reading carries an empty sheet.
    if (reading.problem.problem == Problem::None)
        reading.sheet = std::move(reader.sheet);
    return reading;
}

QByteArray WriteCueSheet(const CueSheet& sheet)
{
    QString text;
    // Each line is the indent as spaces, then the command, one space, the argument and CR LF.
    const auto line = [&text](int indent, QStringView command, const QString& argument) {
        text.append(QString(indent, u' ')).append(command).append(u' ').append(argument).append(kLineEnd);
    };
    if (!sheet.performer.isEmpty())
        line(0, u"PERFORMER", Quoted(sheet.performer));
    if (!sheet.title.isEmpty())
        line(0, u"TITLE", Quoted(sheet.title));
    for (const CueFile& file : sheet.files) {
        // A file with no type gets one from its extension.
        line(0, u"FILE", Quoted(file.path) + u' ' + (file.type.isEmpty() ? CueFileType(file.path) : file.type));
        for (const CueTrack& track : file.tracks) {
            // Track numbers are padded to two digits: 7 is written "07".
            line(2, u"TRACK", QStringLiteral("%1 AUDIO").arg(track.number, 2, 10, QChar(u'0')));
            if (!track.title.isEmpty())
                line(4, u"TITLE", Quoted(track.title));
            if (!track.performer.isEmpty())
                line(4, u"PERFORMER", Quoted(track.performer));
            // Only INDEX 01 is written, because it is the only index the reader keeps.
            line(4, u"INDEX", QStringLiteral("01 ") + CueTimeText(track.startFrame));
        }
    }
    return text.toUtf8();
}

QString CueTimeText(qint64 frames)
{
    // Traced: 4537 frames make 60 seconds and 37 frames, giving "01:00:37". The width of 2 is a
    // minimum, so 100 minutes or more take more digits.
    const qint64 seconds = frames / kCueFramesPerSecond;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 60, 2, 10, QChar(u'0'))
        .arg(seconds % 60, 2, 10, QChar(u'0'))
        .arg(frames % kCueFramesPerSecond, 2, 10, QChar(u'0'));
}

std::optional<qint64> CueTimeFrames(QStringView text)
{
    const QList<QStringView> parts = text.split(u':');
    if (parts.size() != 3 || parts[0].isEmpty() || parts[0].size() > 4
        || !std::all_of(parts[0].begin(), parts[0].end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    const qint64 minutes = parts[0].toLongLong();
    const std::optional<int> seconds = TwoDigits(parts[1], 59), frames = TwoDigits(parts[2], kCueFramesPerSecond - 1);
    if (!seconds || !frames || minutes > kMaxMinutes)
        return std::nullopt;
    // Traced: "03:25:10" gives (3·60 + 25)·75 + 10 = 15385 frames.
    return (minutes * 60 + *seconds) * kCueFramesPerSecond + *frames;
}

QString BrakeTimeOfFrame(qint64 frame)
{
    // The frame count is divided by 75 to get seconds (150 frames is 2 seconds), and the result is
    // then formatted by the pattern.
    return FormatNumber(double(frame) / kCueFramesPerSecond, u"000000.00");
}

std::optional<qint64> FrameOfSeconds(double seconds)
{
    // Rounding to the nearest frame, halves away from zero: 12.5 s is 937.5 frames, which becomes
    // 938.
    const double frame = std::round(seconds * kCueFramesPerSecond);
    // The test is written in negated form so that NaN fails it too. The bound is 10000 minutes,
    // 45000000 frames, and is exclusive.
    if (!(frame >= 0 && frame < double((kMaxMinutes + 1) * 60 * kCueFramesPerSecond)))
        return std::nullopt;
    return qint64(frame);
}

QString CueFileType(QStringView mediaFile)
{
    // With no dot, lastIndexOf gives -1 and the whole name is compared. Any extension not named
    // here, such as "flac", gives WAVE.
    const QStringView extension = mediaFile.sliced(mediaFile.lastIndexOf(u'.') + 1);
    if (extension.compare(u"mp3", Qt::CaseInsensitive) == 0)
        return QStringLiteral("MP3");
    if (extension.compare(u"aif", Qt::CaseInsensitive) == 0 || extension.compare(u"aiff", Qt::CaseInsensitive) == 0)
        return QStringLiteral("AIFF");
    return QStringLiteral("WAVE");
}

} // namespace ovantis::converter
