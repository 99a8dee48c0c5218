// Sheets and lists as other programs write them (the folder "sheets"), each imported beside
// itself and compared byte for byte with the packet it must give (the folder "expected").
#include "ConverterFiles.h"

#include "conversion/Conversions.h"

#include <QDirIterator>

#include <gtest/gtest.h>

using namespace ovantis;
using namespace ovantis::converter;
using namespace ovantis::test;

namespace {

const QString kSheets = QStringLiteral(CONVERTER_SHEETS "/sheets");
const QString kExpected = QStringLiteral(CONVERTER_SHEETS "/expected");

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(SheetsTableTest, EverySheetAndListGivesItsPacket)
{
    // Sources not in UTF-8, and whether the reading is sure.
    const std::map<QString, std::pair<QString, bool>> legacy = {
        {"western-cp1252.cue", {"Windows-1252", false}}, // the detector names ISO-8859-2, which reads "à" as "ŕ"
        {"russian-cp1251.cue", {"Windows-1251", true}},
        {"winamp-cp1251.m3u", {"Windows-1251", true}},
        {"itunes-mac.m3u", {"Windows-1252", true}}, // every code page the detector considers reads it alike
        {"wmp-utf16le.m3u", {"UTF-16LE", true}},
        {"wmp-utf16le-cut.m3u", {"UTF-16LE", false}}, // half a character at the end and inside a title
        {"player-utf16be.m3u8", {"UTF-16BE", true}},
    };
    const QStringList sources = QDir(kSheets).entryList(QDir::Files, QDir::Name);
    ASSERT_GE(sources.size(), 23);
    for (const QString& name : sources) {
        ConverterFolder folder;
        const QString source = folder.Write(name, ReadAll(kSheets + u'/' + name));
        const QString packet = folder.Path(name + ".ovl");
        const Outcome outcome = name.endsWith(".cue") ? ImportCueToPacket(source, packet) : ImportM3uToPacket(source, packet);
        ASSERT_TRUE(outcome.Succeeded()) << name.toStdString() << " line " << outcome.problem.line;
        const QByteArray expected = ReadAll(kExpected + u'/' + name + ".ovl");
        EXPECT_FALSE(expected.isEmpty()) << name.toStdString();
        EXPECT_EQ(folder.Read(name + ".ovl"), expected) << name.toStdString();

        const auto known = legacy.find(name);
        const std::pair<QString, bool> encoding = known != legacy.end() ? known->second : std::pair<QString, bool>{"UTF-8", true};
        EXPECT_EQ(outcome.encoding.name, encoding.first) << name.toStdString();
        EXPECT_EQ(outcome.encoding.certain, encoding.second) << name.toStdString();
    }
}
