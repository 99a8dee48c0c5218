#include "Conversions.h"

#include "SafeRename.h"
#include "formats/CueSheet.h"
#include "formats/Rebase.h"
#include "formats/TextLines.h"
#include "numbers/Numbers.h"
#include "paths/Paths.h"
#include "playlist/PlaylistFiles.h"
#include "playlist/PlaylistWriters.h"
#include "profile/AtomicFile.h"
#include "profile/Profile.h"
#include "profile/ProfileStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <variant>

namespace ovantis::converter {
namespace {

// A file named on a command line or chosen in a window, as an absolute path of this system.
QString LocalFile(const QString& file) { return LocalPath(AbsoluteDocumentPath(file)); }

Outcome Refused(ProblemAt problem) { return Outcome{problem, 0, 0, {}}; }
Outcome Failed(Problem problem) { return Refused({problem, 0}); }

// What a source gives when it is read, or why it is refused.
template <typename Contents>
using Loaded = std::variant<Contents, ProblemAt>;

// A source must be a regular file: opening a named pipe would wait for a writer, and a
// device or folder is no list.
ProblemAt CheckRegularFile(const QString& file)
{
    const QFileInfo info(file);
    if (!info.exists())
        return {Problem::SourceUnreadable, 0};
    return {info.isFile() ? Problem::None : Problem::NotARegularFile, 0};
}

// The whole of a list or sheet file, refusing one larger than `limit` (read piece by
// piece: a device or a pipe tells no size).
Loaded<QByteArray> ReadSource(const QString& file, qsizetype limit)
{
    if (const ProblemAt problem = CheckRegularFile(file); problem.problem != Problem::None)
        return problem;
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly))
        return ProblemAt{Problem::SourceUnreadable, 0};
    if (source.size() > limit)
        return ProblemAt{Problem::SourceTooLarge, 0};
    QByteArray bytes;
    bytes.reserve(source.size() + 1);
    char piece[1 << 16];
    for (qint64 read; (read = source.read(piece, sizeof piece)) > 0;) {
        if (bytes.size() + read > limit)
            return ProblemAt{Problem::SourceTooLarge, 0};
        bytes.append(piece, read);
    }
    return bytes;
}

// A list or sheet read by `read`, whose `contents` are taken when it found no fault.
template <typename Reading, typename Contents>
Loaded<Contents> LoadSource(const QString& file, qsizetype limit, Reading (*read)(QByteArrayView),
                            Contents Reading::*contents, TextEncoding* encoding)
{
    const Loaded<QByteArray> bytes = ReadSource(file, limit);
    if (const ProblemAt* problem = std::get_if<ProblemAt>(&bytes))
        return *problem;
    Reading reading = read(std::get<QByteArray>(bytes));
    if (reading.problem.problem != Problem::None)
        return reading.problem;
    if (encoding)
        *encoding = reading.encoding;
    return std::move(reading.*contents);
}

Loaded<std::vector<ListEntry>> LoadList(const QString& file, TextEncoding* encoding = nullptr)
{
    return LoadSource(file, kMaxListBytes, &ReadM3u, &ListReading::entries, encoding);
}

Loaded<CueSheet> LoadSheet(const QString& file, TextEncoding* encoding = nullptr)
{
    return LoadSource(file, kMaxCueBytes, &ReadCueSheet, &CueReading::sheet, encoding);
}

Loaded<Packet> LoadPacket(const QString& file, PacketView view)
{
    if (const ProblemAt problem = CheckRegularFile(file); problem.problem != Problem::None)
        return problem;
    std::optional<Packet> packet = ReadPacketFile(file, view);
    if (!packet)
        return ProblemAt{Problem::NotAPacket, 0};
    return std::move(*packet);
}

// Whether two paths name the same file (also before the second exists, and through links).
bool SameFile(const QString& a, const QString& b)
{
    const QFileInfo first(a), second(b);
    if (QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath()))
        return true;
    return first.exists() && second.exists() && first.canonicalFilePath() == second.canonicalFilePath();
}

bool EndsInOneOf(const QString& file, std::initializer_list<QStringView> extensions)
{
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](QStringView extension) { return file.endsWith(extension, Qt::CaseInsensitive); });
}

// What every conversion checks before it reads: the target is not the source, the
// source's extension is one of `sourceExtensions`, the target's is one of
// `targetExtensions`, and it is no link, pipe or device that writing would go through.
ProblemAt CheckFiles(const QString& source, std::initializer_list<QStringView> sourceExtensions, const QString& target,
                     std::initializer_list<QStringView> targetExtensions)
{
    if (SameFile(source, target))
        return {Problem::SameSourceAndTarget, 0};
    if (!EndsInOneOf(source, sourceExtensions))
        return {Problem::SourceExtension, 0};
    if (!EndsInOneOf(target, targetExtensions))
        return {Problem::TargetExtension, 0};
    const QFileInfo existing(target);
    if (existing.isSymLink() || (existing.exists() && !existing.isFile() && !existing.isDir()))
        return {Problem::TargetNotRegularFile, 0};
    return {};
}

// Whether a value is longer than a packet, list or sheet reads back whole.
bool TooLong(QStringView value) { return value.size() > kMaxProfileValueLength; }

// A brake time as written: a decimal number with a point or a comma.
std::optional<double> TimeNumber(const QString& time)
{
    QString text = time.trimmed();
    text.replace(u',', u'.');
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    return ok && std::isfinite(seconds) ? std::optional<double>(seconds) : std::nullopt;
}

// Tells `progress` every so many clips and at the end, so that a window follows without
// being flooded.
class ProgressTeller {
public:
    ProgressTeller(const Progress& progress, std::size_t total) : progress_(progress), total_(int(total)) {}
    void Done(int done)
    {
        if (progress_ && (done % 256 == 0 || done == total_))
            progress_(done, total_);
    }

private:
    const Progress& progress_;
    int total_;
};

// The parts of a brake packet as the tracks of a sheet, or why they cannot be.
std::variant<std::vector<CueTrack>, Problem> TracksOfParts(const std::vector<Clip>& parts)
{
    if (parts.size() > kMaxCueTracks)
        return Problem::BrakeTooManyParts;
    std::vector<CueTrack> tracks;
    qint64 previous = -1;
    for (const Clip& part : parts) {
        const std::optional<double> seconds = TimeNumber(part.time);
        if (!seconds)
            return Problem::BrakeTimeNotANumber;
        const std::optional<qint64> frame = FrameOfSeconds(*seconds);
        if (!frame || *frame <= previous)
            return Problem::BrakeBadTime;
        previous = *frame;
        tracks.push_back(CueTrack{int(tracks.size() + 1), part.text, {}, *frame});
    }
    return tracks;
}

// The packet's title that a sheet's performer and title give, "" when it has neither.
QString SheetHeading(const CueSheet& sheet)
{
    if (!sheet.performer.isEmpty() && !sheet.title.isEmpty())
        return sheet.performer + QStringLiteral(" - ") + sheet.title;
    return sheet.performer.isEmpty() ? sheet.title : sheet.performer;
}

// A track's title, led by its performer when that is not the sheet's own (a compilation),
// as a packet has no other place for it.
QString TrackTitle(const CueSheet& sheet, const CueTrack& track)
{
    const QString title = track.title.isEmpty() ? QStringLiteral("%1").arg(track.number, 2, 10, QChar(u'0')) : track.title;
    if (track.performer.isEmpty() || track.performer.compare(sheet.performer, Qt::CaseInsensitive) == 0)
        return title;
    return track.performer + QStringLiteral(" - ") + title;
}

} // namespace

Outcome ExportPacketToM3u(const QString& packetFile, const QString& listFile, const ExportOptions& options,
                          const Progress& progress)
{
    const QString packetPath = LocalFile(packetFile), list = LocalFile(listFile), listFolder = ExtractFolder(list);
    if (const ProblemAt problem = CheckFiles(packetPath, {u".ovl"}, list, {u".m3u", u".m3u8"}); problem.problem != Problem::None)
        return Refused(problem);
    const Loaded<Packet> loaded = LoadPacket(packetPath, PacketView::Plain);
    if (const ProblemAt* problem = std::get_if<ProblemAt>(&loaded))
        return Refused(*problem);
    const Packet& packet = std::get<Packet>(loaded);

    if (std::any_of(packet.clips.begin(), packet.clips.end(), [](const Clip& c) { return c.path.trimmed().isEmpty(); }))
        return Failed(Problem::ClipWithoutPath);

    // Where each clip's file really is, so that every clip naming a renamed file follows it.
    ClipFileRenamer renamer(listFolder, {list, packetPath});
    std::vector<QString> places(packet.clips.size());
    if (options.renameByTitle) {
        for (std::size_t i = 0; i < packet.clips.size(); ++i)
            if (!IsUrl(packet.clips[i].path))
                places[i] = renamer.Place(LocalPath(JoinPath(packet.folder, packet.clips[i].path)));
        // A clip stored with an absolute path names no file beside the list: it renames none,
        // but follows a rename that a relative clip of the same file made.
        for (std::size_t i = 0; i < packet.clips.size(); ++i)
            if (!places[i].isEmpty() && !IsAbsolutePath(packet.clips[i].path))
                renamer.Decide(places[i], packet.clips[i].text);
    }

    std::vector<ListEntry> entries;
    entries.reserve(packet.clips.size());
    std::vector<std::pair<int, QString>> renamedClips; // [file i] → its new path
    const PathRebaser rebase(packet.folder, listFolder);
    ProgressTeller teller(progress, packet.clips.size());
    for (std::size_t i = 0; i < packet.clips.size(); ++i) {
        const Clip& clip = packet.clips[i];
        QString path = clip.path;
        if (const std::optional<QString> name = renamer.Find(places[i]); name) {
            qsizetype slash = path.size() - 1;
            while (slash >= 0 && !IsPathSeparator(path[slash]))
                --slash;
            if (path.sliced(slash + 1) != *name) {
                path = path.first(slash + 1) + *name;
                renamedClips.emplace_back(int(i + 1), path);
            }
        }
        ListEntry entry{rebase(path), clip.text};
        if (TooLong(entry.path) || TooLong(entry.title)) {
            renamer.Undo();
            return Failed(Problem::ValueTooLong);
        }
        entries.push_back(std::move(entry));
        teller.Done(int(entries.size()));
    }
    if (!ReplaceFileContents(list, WriteM3u(entries, options.form))) {
        renamer.Undo();
        return Failed(Problem::TargetUnwritable);
    }
    // The packet follows its renamed files, its other lines as they are.
    if (!renamedClips.empty()) {
        ProfileBatch batch(packetPath);
        for (const auto& [number, path] : renamedClips)
            batch.Put(QStringLiteral("file%1").arg(number), u"path", path);
        if (!batch.Commit()) {
            renamer.Undo();
            return Failed(Problem::TargetUnwritable);
        }
    }
    return Outcome{{}, int(entries.size()), renamer.Renamed(), {}};
}

Outcome ImportM3uToPacket(const QString& listFile, const QString& packetFile, const Progress& progress)
{
    const QString list = LocalFile(listFile), packet = LocalFile(packetFile);
    if (const ProblemAt problem = CheckFiles(list, {u".m3u", u".m3u8"}, packet, {u".ovl"}); problem.problem != Problem::None)
        return Refused(problem);
    TextEncoding encoding;
    Loaded<std::vector<ListEntry>> loaded = LoadList(list, &encoding);
    if (const ProblemAt* problem = std::get_if<ProblemAt>(&loaded))
        return Refused(*problem);

    const PathRebaser rebase(ExtractFolder(list), ExtractFolder(packet));
    std::vector<Clip> clips;
    clips.reserve(std::get<0>(loaded).size());
    ProgressTeller teller(progress, std::get<0>(loaded).size());
    for (ListEntry& entry : std::get<0>(loaded)) {
        QString path = IsUrl(entry.path) || StartsWithIgnoringCase(entry.path, QLatin1StringView("FILE:"))
                           ? rebase(LocalFileOfEntry(entry.path))
                           : rebase(entry.path);
        if (TooLong(path))
            return Refused({Problem::ValueTooLong, entry.line});
        clips.push_back(Clip{{}, entry.titled ? std::move(entry.title) : std::move(entry.path), std::move(path)});
        teller.Done(int(clips.size()));
    }
    if (!WritePacketFile(packet, clips, WriteMode::ReplaceFile))
        return Failed(Problem::TargetUnwritable);
    return Outcome{{}, int(clips.size()), 0, encoding};
}

Outcome ExportBrakePacketToCue(const QString& packetFile, const QString& sheetFile)
{
    const QString packetPath = LocalFile(packetFile), sheetPath = LocalFile(sheetFile);
    if (const ProblemAt problem = CheckFiles(packetPath, {u".ovl"}, sheetPath, {u".cue"}); problem.problem != Problem::None)
        return Refused(problem);
    const Loaded<Packet> loaded = LoadPacket(packetPath, PacketView::AsStored);
    if (const ProblemAt* problem = std::get_if<ProblemAt>(&loaded))
        return Refused(*problem);
    const Packet& packet = std::get<Packet>(loaded);
    if (!packet.isBrake)
        return Failed(Problem::NotABrakePacket);
    if (packet.brakeFile.isEmpty())
        return Failed(Problem::BrakeWithoutFile);
    auto tracks = TracksOfParts(packet.clips);
    if (const Problem* problem = std::get_if<Problem>(&tracks))
        return Failed(*problem);

    CueSheet sheet;
    // [file1] text is the title plain readers show; the editor puts the media file there.
    const ProfileReader reader(packetPath);
    const QString shownTitle = reader.Get(u"file1", u"text");
    if (shownTitle != packet.brakeFile && shownTitle != reader.Get(u"file1", u"path"))
        sheet.title = shownTitle;
    const QString media = RebasePath(packet.brakeFile, packet.folder, ExtractFolder(sheetPath));
    if (TooLong(media) || TooLong(sheet.title))
        return Failed(Problem::ValueTooLong);
    sheet.files.push_back(CueFile{media, CueFileType(media), std::get<std::vector<CueTrack>>(std::move(tracks))});
    if (!ReplaceFileContents(sheetPath, WriteCueSheet(sheet)))
        return Failed(Problem::TargetUnwritable);
    return Outcome{{}, int(packet.clips.size()), 0, {}};
}

Outcome ImportCueToPacket(const QString& sheetFile, const QString& packetFile)
{
    const QString sheetPath = LocalFile(sheetFile), packetPath = LocalFile(packetFile);
    if (const ProblemAt problem = CheckFiles(sheetPath, {u".cue"}, packetPath, {u".ovl"}); problem.problem != Problem::None)
        return Refused(problem);
    TextEncoding encoding;
    const Loaded<CueSheet> loaded = LoadSheet(sheetPath, &encoding);
    if (const ProblemAt* problem = std::get_if<ProblemAt>(&loaded))
        return Refused(*problem);
    const CueSheet& sheet = std::get<CueSheet>(loaded);
    const QString sheetFolder = ExtractFolder(sheetPath), packetFolder = ExtractFolder(packetPath);
    std::vector<Clip> clips;
    bool written = false;
    if (sheet.files.size() == 1) {
        const CueFile& file = sheet.files.front();
        const QString media = RebasePath(file.path, sheetFolder, packetFolder);
        const QString heading = SheetHeading(sheet);
        if (TooLong(media) || TooLong(heading))
            return Failed(Problem::ValueTooLong);
        for (const CueTrack& track : file.tracks)
            clips.push_back(Clip{BrakeTimeOfFrame(track.startFrame), TrackTitle(sheet, track), {}});
        written = WriteBrakePacketFile(packetPath, BrakeHeader{media, media, heading.isEmpty() ? media : heading},
                                       clips, WriteMode::ReplaceFile);
    } else {
        // A packet is one file in parts or a clip per file: a file of several tracks among
        // several files fits neither, and none of its tracks may be dropped.
        if (std::any_of(sheet.files.begin(), sheet.files.end(), [](const CueFile& f) { return f.tracks.size() > 1; }))
            return Failed(Problem::CueFilesWithSeveralTracks);
        const PathRebaser rebase(sheetFolder, packetFolder);
        for (const CueFile& file : sheet.files) {
            Clip clip{{}, file.tracks.empty() ? file.path : TrackTitle(sheet, file.tracks.front()), rebase(file.path)};
            if (TooLong(clip.path))
                return Failed(Problem::ValueTooLong);
            clips.push_back(std::move(clip));
        }
        written = WritePacketFile(packetPath, clips, WriteMode::ReplaceFile);
    }
    if (!written)
        return Failed(Problem::TargetUnwritable);
    return Outcome{{}, int(clips.size()), 0, encoding};
}

SourceCheck CheckSource(const QString& file)
{
    const QString path = LocalFile(file);
    const auto problemOf = [](const auto& loaded) {
        const ProblemAt* problem = std::get_if<ProblemAt>(&loaded);
        return problem ? *problem : ProblemAt{};
    };
    if (path.endsWith(u".ovl", Qt::CaseInsensitive)) {
        const Loaded<Packet> loaded = LoadPacket(path, PacketView::AsStored);
        const bool brake = std::holds_alternative<Packet>(loaded) && std::get<Packet>(loaded).isBrake;
        return {brake ? SourceKind::BrakePacket : SourceKind::Packet, problemOf(loaded)};
    }
    if (path.endsWith(u".cue", Qt::CaseInsensitive))
        return {SourceKind::CueSheet, problemOf(LoadSheet(path))};
    // .m3u, .m3u8 and any other name: read as a list.
    return {SourceKind::M3uList, problemOf(LoadList(path))};
}

} // namespace ovantis::converter
