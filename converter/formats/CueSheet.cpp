#include "CueSheet.h"

#include "Rebase.h"
#include "TextLines.h"
#include "numbers/Numbers.h"
#include "profile/IniText.h"

#include <algorithm>
#include <cmath>

namespace ovantis::converter {
namespace {

constexpr QStringView kLineEnd = u"\r\n";
constexpr qint64 kMaxMinutes = 9999;

// The next argument of a command line: a quoted text (to the closing quote, or to the
// end of the line when there is none) or a run of non-blank characters.
QString TakeArgument(QStringView& rest)
{
    rest = rest.trimmed();
    if (rest.startsWith(u'"')) {
        const qsizetype close = rest.indexOf(u'"', 1);
        const QString argument = rest.sliced(1, (close < 0 ? rest.size() : close) - 1).toString();
        rest = close < 0 ? QStringView() : rest.sliced(close + 1);
        return argument;
    }
    qsizetype end = 0;
    while (end < rest.size() && !rest[end].isSpace())
        ++end;
    const QString argument = rest.first(end).toString();
    rest = rest.sliced(end);
    return argument;
}

// A text argument (TITLE, PERFORMER): quoted, or the rest of the line as careless sheets
// write it.
QString TakeText(QStringView rest)
{
    rest = rest.trimmed();
    return rest.startsWith(u'"') ? TakeArgument(rest) : rest.toString();
}

std::optional<int> TwoDigits(QStringView text, int maximum)
{
    if (text.size() != 2 || !text[0].isDigit() || !text[1].isDigit())
        return std::nullopt;
    const int value = text[0].digitValue() * 10 + text[1].digitValue();
    return value <= maximum ? std::optional<int>(value) : std::nullopt;
}

// A track number: one to four digits (a sheet numbers its tracks 1 to 99).
std::optional<int> TrackNumber(QStringView text)
{
    if (text.isEmpty() || text.size() > 4 || !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    return text.toInt();
}

bool IsCommandWord(QStringView word)
{
    return !word.isEmpty() && std::all_of(word.begin(), word.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
    });
}

QString Quoted(QStringView text)
{
    QString quoted = OneLine(text).trimmed();
    quoted.replace(u'"', u'\'');
    return u'"' + quoted + u'"';
}

// Reads a sheet line by line, keeping where it is: the current FILE and TRACK.
class SheetReader {
public:
    ProblemAt Read(const QList<QStringView>& lines)
    {
        for (qsizetype n = 0; n < lines.size(); ++n) {
            line_ = int(n + 1);
            if (const Problem problem = ReadLine(lines[n].trimmed()); problem != Problem::None)
                return {problem, line_};
        }
        if (const Problem problem = EndTrack(); problem != Problem::None)
            return {problem, line_};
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
        const QString command = TakeArgument(rest).toUpper();
        if (command == u"REM")
            return Problem::None;
        if (command == u"TITLE" || command == u"PERFORMER") {
            const bool inTrack = track_ != nullptr;
            QString& field = command == u"TITLE" ? (inTrack ? track_->title : sheet.title)
                                                 : (inTrack ? track_->performer : sheet.performer);
            field = TakeText(rest);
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
        if (const Problem problem = EndTrack(); problem != Problem::None)
            return problem;
        if (sheet.files.size() == kMaxCueTracks)
            return Problem::CueTooManyTracks;
        CueFile file;
        file.path = TakeArgument(rest).trimmed();
        file.type = TakeArgument(rest);
        if (file.path.isEmpty())
            return Problem::CueDamaged;
        if (!StaysInsideFolder(file.path))
            return Problem::CueFileOutsideFolder;
        sheet.files.push_back(std::move(file));
        lastStart_ = -1;
        return Problem::None;
    }

    Problem StartTrack(QStringView rest)
    {
        if (const Problem problem = EndTrack(); problem != Problem::None)
            return problem;
        if (sheet.files.empty())
            return Problem::CueDamaged;
        const std::optional<int> number = TrackNumber(TakeArgument(rest));
        if (!number || *number <= lastNumber_)
            return Problem::CueDamaged;
        if (*number > int(kMaxCueTracks))
            return Problem::CueTooManyTracks;
        lastNumber_ = *number;
        std::vector<CueTrack>& tracks = sheet.files.back().tracks;
        tracks.push_back(CueTrack{*number, {}, {}, -1});
        track_ = &tracks.back();
        return Problem::None;
    }

    Problem ReadIndex(QStringView rest)
    {
        if (!track_)
            return Problem::CueDamaged;
        const std::optional<int> index = TwoDigits(TakeArgument(rest), 99);
        if (!index)
            return Problem::CueDamaged;
        const std::optional<qint64> frames = CueTimeFrames(TakeArgument(rest));
        if (!frames)
            return Problem::CueBadTime;
        if (*index != 1)
            return Problem::None;
        if (track_->startFrame >= 0 || *frames <= lastStart_)
            return Problem::CueBadTime;
        track_->startFrame = lastStart_ = *frames;
        return Problem::None;
    }

    // The track that ends here must have had its INDEX 01.
    Problem EndTrack()
    {
        const bool complete = !track_ || track_->startFrame >= 0;
        track_ = nullptr;
        return complete ? Problem::None : Problem::CueBadTime;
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
    if (bytes.size() > kMaxCueBytes || !LooksLikeText(bytes)) {
        reading.problem = {Problem::NotText, 0};
        return reading;
    }
    const QString text = DecodeIniText(bytes);
    SheetReader reader;
    reading.problem = reader.Read(SplitLines(text));
    if (reading.problem.problem == Problem::None)
        reading.sheet = std::move(reader.sheet);
    return reading;
}

QByteArray WriteCueSheet(const CueSheet& sheet)
{
    QString text;
    const auto line = [&text](int indent, QStringView command, const QString& argument) {
        text.append(QString(indent, u' ')).append(command).append(u' ').append(argument).append(kLineEnd);
    };
    if (!sheet.performer.isEmpty())
        line(0, u"PERFORMER", Quoted(sheet.performer));
    if (!sheet.title.isEmpty())
        line(0, u"TITLE", Quoted(sheet.title));
    for (const CueFile& file : sheet.files) {
        line(0, u"FILE", Quoted(file.path) + u' ' + (file.type.isEmpty() ? CueFileType(file.path) : file.type));
        for (const CueTrack& track : file.tracks) {
            line(2, u"TRACK", QStringLiteral("%1 AUDIO").arg(track.number, 2, 10, QChar(u'0')));
            if (!track.title.isEmpty())
                line(4, u"TITLE", Quoted(track.title));
            if (!track.performer.isEmpty())
                line(4, u"PERFORMER", Quoted(track.performer));
            line(4, u"INDEX", QStringLiteral("01 ") + CueTimeText(track.startFrame));
        }
    }
    return text.toUtf8();
}

QString CueTimeText(qint64 frames)
{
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
    return (minutes * 60 + *seconds) * kCueFramesPerSecond + *frames;
}

QString BrakeTimeOfFrame(qint64 frame)
{
    return FormatNumber(double(frame) / kCueFramesPerSecond, u"000000.00");
}

std::optional<qint64> FrameOfSeconds(double seconds)
{
    const double frame = std::round(seconds * kCueFramesPerSecond);
    if (!(frame >= 0 && frame < double((kMaxMinutes + 1) * 60 * kCueFramesPerSecond)))
        return std::nullopt;
    return qint64(frame);
}

QString CueFileType(QStringView mediaFile)
{
    const QStringView extension = mediaFile.sliced(mediaFile.lastIndexOf(u'.') + 1);
    if (extension.compare(u"mp3", Qt::CaseInsensitive) == 0)
        return QStringLiteral("MP3");
    if (extension.compare(u"aif", Qt::CaseInsensitive) == 0 || extension.compare(u"aiff", Qt::CaseInsensitive) == 0)
        return QStringLiteral("AIFF");
    return QStringLiteral("WAVE");
}

} // namespace ovantis::converter
