// The m3u and CUE readers on any bytes: what they accept keeps their limits, and what is
// written from it reads back the same. The bytes as a relative path, rewritten from one
// folder to another, still name the same file.
#include "formats/CueSheet.h"
#include "formats/M3uList.h"
#include "formats/Rebase.h"
#include "formats/TextLines.h"
#include "paths/Paths.h"

#include <QDir>

#include <cstdint>
#include <cstdlib>

using namespace ovantis::converter;

namespace {

void CheckList(QByteArrayView bytes)
{
    const ListReading reading = ReadM3u(bytes);
    if (reading.entries.size() > kMaxListEntries || (reading.problem.problem != Problem::None && !reading.entries.empty()))
        std::abort();
    for (const ListEntry& entry : reading.entries)
        if (entry.path.isEmpty() || entry.path.startsWith(u'#'))
            std::abort();
    for (const M3uForm form : {M3uForm::Extended, M3uForm::Plain}) {
        const ListReading back = ReadM3u(WriteM3u(reading.entries, form));
        if (back.entries.size() != reading.entries.size())
            std::abort();
        for (std::size_t i = 0; i < back.entries.size(); ++i)
            if (back.entries[i].path != reading.entries[i].path
                || (form == M3uForm::Extended && back.entries[i].title != reading.entries[i].title))
                std::abort();
    }
}

// A text as a sheet writes it: on one line, without the blanks around it.
QString AsWritten(const QString& text)
{
    return OneLine(text).trimmed();
}

void CheckSheet(QByteArrayView bytes)
{
    const CueReading reading = ReadCueSheet(bytes);
    if (reading.problem.problem != Problem::None)
        return;
    const CueSheet& sheet = reading.sheet;
    std::size_t tracks = 0;
    for (const CueFile& file : sheet.files) {
        qint64 previous = -1;
        for (const CueTrack& track : file.tracks) {
            if (track.startFrame <= previous || track.number < 1 || track.number > int(kMaxCueTracks))
                std::abort();
            previous = track.startFrame;
        }
        tracks += file.tracks.size();
    }
    if (sheet.files.empty() || tracks > kMaxCueTracks || sheet.files.size() > kMaxCueTracks)
        std::abort();

    const CueReading back = ReadCueSheet(WriteCueSheet(sheet));
    if (back.problem.problem != Problem::None || back.sheet.files.size() != sheet.files.size()
        || back.sheet.title != AsWritten(sheet.title))
        std::abort();
    for (std::size_t f = 0; f < sheet.files.size(); ++f) {
        const std::vector<CueTrack>& written = sheet.files[f].tracks;
        const std::vector<CueTrack>& read = back.sheet.files[f].tracks;
        if (read.size() != written.size())
            std::abort();
        for (std::size_t t = 0; t < read.size(); ++t)
            if (read[t].startFrame != written[t].startFrame || read[t].title != AsWritten(written[t].title))
                std::abort();
    }
}

// The rewritten path names the same file as QDir's reckoning says.
void CheckRebase(QByteArrayView bytes)
{
    const QString path = QString::fromUtf8(bytes.first(std::min<qsizetype>(bytes.size(), 200)));
    if (path.isEmpty() || ovantis::IsAbsolutePath(path) || IsUrl(path) || path.contains(u'\0'))
        return;
    // Folders deep enough that no path of 200 characters climbs above the root.
    static const QString base = QStringLiteral("/r").repeated(100);
    static const QString folders[] = {base + "/m", base + "/m/lists", base + "/m/lists/deep", base + "/other/place"};
    for (const QString& from : folders)
        for (const QString& to : folders) {
            if (from == to)
                continue;
            QString slashed = path;
            slashed.replace(u'\\', u'/');
            const QString file = QDir::cleanPath(from + u'/' + slashed);
            QString expected = QDir(to).relativeFilePath(file);
            if (expected.isEmpty())
                expected = QStringLiteral(".");
            QString rebased = RebasePath(path, from, to);
            rebased.replace(u'\\', u'/');
            if (QDir::cleanPath(to + u'/' + rebased) != QDir::cleanPath(to + u'/' + expected))
                std::abort();
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    CheckList(bytes);
    CheckSheet(bytes);
    CheckRebase(bytes);
    return 0;
}
