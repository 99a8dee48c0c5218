/*
 * Tests IniDocument's parsing, lookup and in-place editing. Lookups ignore case and surrounding
 * blanks, and text decodes as UTF-8 or else as Windows-1251. Serialize must give back every
 * unchanged byte, line ends and marks included, while SetValue changes only the line it touches or
 * adds one line at the end of a section or of the file. Memory tests measure allocator use around
 * Parse with mallinfo2 and keep it under four times the input size. A line budget limits how many
 * lines are indexed, while the rest are kept word for word.
 */
#include "profile/IniDocument.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdio>

using namespace ovantis;

namespace {

std::string ValueOf(const IniDocument& document, const char16_t* section, const char16_t* key)
{
    const auto value = document.Value(section, key);
    // A missing key becomes the text <missing>, which no value in these tests holds, so absence
    // can be checked with EXPECT_EQ.
    return value ? value->toString().toStdString() : std::string("<missing>");
}

std::string Text(const IniDocument& document) { return document.Serialize().toStdString(); }

// What the process holds from the allocator now, small blocks and mapped ones together.
std::size_t AllocatedBytes()
{
    const struct mallinfo2 info = mallinfo2();
    // uordblks is the heap memory in use and hblkhd the memory in separately mapped blocks. Large
    // buffers are mapped, so both are needed.
    return info.uordblks + info.hblkhd;
}

} // namespace

TEST(IniDocument, LooksUpSectionsAndKeysWithoutCaseOrBlanks)
{
    // [Main] and [ main ] are one section and the first wins, so files reads 2, not 9. The same
    // holds for Text and text in [file1].
    const IniDocument document = IniDocument::Parse("[Main]\nFiles = 2\n  path=  a.mid  \n[ main ]\nfiles=9\n"
                                                    "[file1]\nText=first\ntext=second\n[Раздел]\nКлюч=значение\n");
    EXPECT_EQ(ValueOf(document, u"main", u"files"), "2");
    EXPECT_EQ(ValueOf(document, u" MAIN ", u"FILES "), "2");
    EXPECT_EQ(ValueOf(document, u"main", u"path"), "a.mid");
    EXPECT_EQ(ValueOf(document, u"file1", u"text"), "first");
    // Case folding covers Cyrillic too, not only ASCII.
    EXPECT_EQ(ValueOf(document, u"раздел", u"КЛЮЧ"), "значение");
    EXPECT_EQ(ValueOf(document, u"main", u"missing"), "<missing>");
    EXPECT_EQ(ValueOf(document, u"nosuch", u"files"), "<missing>");
}

TEST(IniDocument, SplitsLinesAtAnyLineEnd)
{
    // CRLF, LF without a final line end, lone CR, and a mix of all three must each yield the same
    // two keys.
    for (const char* text : {"[a]\r\nk=1\r\nj=2\r\n", "[a]\nk=1\nj=2", "[a]\rk=1\rj=2\r", "[a]\r\nk=1\nj=2\r"}) {
        const IniDocument document = IniDocument::Parse(text);
        EXPECT_EQ(ValueOf(document, u"a", u"k"), "1") << text;
        EXPECT_EQ(ValueOf(document, u"a", u"j"), "2") << text;
    }
}

TEST(IniDocument, DecodesUtf8WithOrWithoutMarkAndWindows1251Otherwise)
{
    EXPECT_EQ(ValueOf(IniDocument::Parse("\xEF\xBB\xBF[main]\nlanguage=2\n"), u"main", u"language"), "2");
    // Valid UTF-8 without a byte-order mark is still read as UTF-8.
    EXPECT_EQ(ValueOf(IniDocument::Parse("[t]\nk=\xD0\x9F\xD1\x80\xD0\xB8\n"), u"t", u"k"), "При");
    // "Привет" in Windows-1251, which is no valid UTF-8.
    EXPECT_EQ(ValueOf(IniDocument::Parse("[t]\nk=\xCF\xF0\xE8\xE2\xE5\xF2\n"), u"t", u"k"), "Привет");
    // Windows-1251 input is written back as UTF-8, so the value's bytes change even though nothing
    // was set.
    EXPECT_EQ(Text(IniDocument::Parse("[t]\nk=\xCF\xF0\xE8\n")), "[t]\nk=При\n");
    // A second mark is text: written back, it survives the next read.
    const QByteArray twoMarks = IniDocument::Parse("\xEF\xBB\xBF\xEF\xBB\xBF;x\n").Serialize();
    // Parsing and serialising again gives identical bytes, so the second mark is neither dropped
    // nor doubled.
    EXPECT_EQ(IniDocument::Parse(twoMarks).Serialize(), twoMarks);
}

TEST(IniDocument, ReadsHostileBytesWithoutFailing)
{
    QByteArray garbage;
    // 7919 is odd, so multiplying by it modulo 256 passes through every byte value, NUL, CR and
    // brackets included.
    for (int i = 0; i < 100000; ++i)
        garbage.append(char((i * 7919) % 256));
    const QByteArray longLine = "[big]\nk=" + QByteArray(10 * 1024 * 1024, 'x') + "\n";
    const QByteArray inputs[] = {
        QByteArray("[a]\nk=x\0y\n", 10), garbage, longLine, "no section=1\njust text\n[", "[unclosed\nk=1\n",
        "=\n[a]\n=v\nk\n", QByteArray(3, '\0'), "",
    };
    for (const QByteArray& bytes : inputs) {
        const IniDocument document = IniDocument::Parse(bytes);
        // The result is ignored; each input only has to be parsed and looked up without a crash.
        document.Value(u"a", u"k");
        IniDocument::Parse(document.Serialize()); // survives a round trip too
    }
    EXPECT_EQ(ValueOf(IniDocument::Parse(longLine), u"big", u"k").size(), 10u * 1024 * 1024);
    // A section line with no closing bracket still names the section unclosed.
    EXPECT_EQ(ValueOf(IniDocument::Parse("[unclosed\nk=1\n"), u"unclosed", u"k"), "1");
    // Keys before the first section cannot be reached, not even through an empty section name.
    EXPECT_EQ(ValueOf(IniDocument::Parse("no section=1\n"), u"", u"no section"), "<missing>");
    // A line without = is not a key, so the later k=2 is found.
    EXPECT_EQ(ValueOf(IniDocument::Parse("[a]\nk\nk=2\n"), u"a", u"k"), "2");
}

TEST(IniDocument, WritesNewKeysAtTheEndOfTheirSectionAndNewSectionsAtTheEnd)
{
    IniDocument document = IniDocument::Parse("; made by hand\n[main]\nfiles=1\n\n[file1]\npath=a.mid\n");
    // MAIN finds [main]. The new brakes line goes after files but before the blank line that
    // precedes [file1].
    document.SetValue(u"MAIN", u"brakes", u"3");
    document.SetValue(u"file1", u"PATH", u"b.mid");
    // A section that does not exist yet is appended at the very end of the file.
    document.SetValue(u"brake1", u"time", u"000012.50");
    // Files matches files regardless of case. The line keeps its original spelling, files, and
    // only the value changes.
    document.SetValue(u"main", u"Files", u"2");
    EXPECT_EQ(Text(document), "; made by hand\n[main]\nfiles=2\nbrakes=3\n\n[file1]\npath=b.mid\n[brake1]\ntime=000012.50\n");
}

TEST(IniDocument, ALoneSurrogateInAValueStaysInItsOwnLine)
{
    // Text decoded from broken UTF-16 can end a value in half a character.
    IniDocument document = IniDocument::Parse("[a]\nk=1\n[b]\ntext=T\xC3\xB6\n");
    // 0xD83D is a high surrogate with no low half after it.
    document.SetValue(u"a", u"k", QStringLiteral("One") + QChar(0xD83D));
    const IniDocument reread = IniDocument::Parse(document.Serialize());
    EXPECT_EQ(ValueOf(reread, u"b", u"text"), "T\xC3\xB6");
    // EF BF BD is U+FFFD in UTF-8, the replacement written in place of the lone surrogate. The
    // other section's UTF-8 above is untouched.
    EXPECT_EQ(ValueOf(reread, u"a", u"k"), "One\xEF\xBF\xBD");
}

TEST(IniDocument, KeepsLineBreaksInValuesFromAddingLines)
{
    IniDocument document;
    document.SetValue(u"ftl", u"1", u"/tmp/a\n[options]\nacp=1");
    // Each line break in the value becomes a space, so the value cannot start a new section or key
    // when read back.
    EXPECT_EQ(Text(document), "[ftl]\n1=/tmp/a [options] acp=1\n");
    EXPECT_EQ(ValueOf(IniDocument::Parse(document.Serialize()), u"options", u"acp"), "<missing>");
}

TEST(IniDocument, RunsOfBlankLinesCommentsAndRepeatedSectionsComeBackAsWritten)
{
    const struct {
        const char* input;
        const char16_t* section;
        const char16_t* key;
        const char* expected; // after setting the key to "v"
    } cases[] = {
        {"[a]\nk=1\n\n  \n\t\n[b]\n", u"a", u"j", "[a]\nk=1\nj=v\n\n  \n\t\n[b]\n"},
        {"[a]\r\n; one\r\n; two\r\n\r\n\r\n", u"a", u"j", "[a]\r\n; one\r\n; two\r\nj=v\r\n\r\n\r\n"},
        {"[a]\n\n\n", u"a", u"j", "[a]\nj=v\n\n\n"},
        // The second [a] is never looked up: its keys stay unseen and new keys go to the first.
        {"[a]\nk=1\n[b]\nx=1\n\n[A]\nj=hidden\n\n[a]\n", u"a", u"j", "[a]\nk=1\nj=v\n[b]\nx=1\n\n[A]\nj=hidden\n\n[a]\n"},
        {"[a]\nk=1\n[b]\nx=1\n\n[A]\nj=hidden\n", u"b", u"y", "[a]\nk=1\n[b]\nx=1\ny=v\n\n[A]\nj=hidden\n"},
    };
    for (const auto& c : cases) {
        IniDocument document = IniDocument::Parse(c.input);
        // Each key starts out missing, so SetValue must add a line rather than change one.
        EXPECT_EQ(ValueOf(document, c.section, c.key), "<missing>") << c.input;
        document.SetValue(c.section, c.key, u"v");
        EXPECT_EQ(Text(document), c.expected) << c.input;
        // The added line must also be found after a full round trip.
        EXPECT_EQ(ValueOf(IniDocument::Parse(document.Serialize()), c.section, c.key), "v") << c.input;
    }
}

TEST(IniDocument, AChangeKeepsEveryOtherByteLineEndsAndMarkIncluded)
{
    const struct {
        const char* input;
        const char16_t* section;
        const char16_t* key;
        const char* expected; // after setting the key to "v"
    } cases[] = {
        // A changed value keeps its line's end; new lines end as the file's first line does.
        {"[main]\r\nfiles=1\r\n[file1]\r\npath=a.mid\r\ntext=A\r\n", u"file1", u"path",
         "[main]\r\nfiles=1\r\n[file1]\r\npath=v\r\ntext=A\r\n"},
        {"[main]\r\nfiles=1\r\n", u"file1", u"path", "[main]\r\nfiles=1\r\n[file1]\r\npath=v\r\n"},
        {"; mixed\r\n[a]\nk=1\r\nj=2\rx=3\n", u"a", u"j", "; mixed\r\n[a]\nk=1\r\nj=v\rx=3\n"},
        {"[a]\rk=1\r", u"a", u"n", "[a]\rk=1\rn=v\r"},
        // A last line without a line end keeps none while it stays last and unchanged; changed,
        // or with something after it now, it ends as the file's lines do.
        {"[a]\r\nk=1", u"a", u"k", "[a]\r\nk=v\r\n"},
        {"[a]\r\nk=1", u"b", u"k", "[a]\r\nk=1\r\n[b]\r\nk=v\r\n"},
        {"[a]\r\nk=1\r\n; end", u"a", u"k", "[a]\r\nk=v\r\n; end"},
        {"\xEF\xBB\xBF[a]\r\nk=1\r\n", u"a", u"k", "\xEF\xBB\xBF[a]\r\nk=v\r\n"},
    };
    for (const auto& c : cases) {
        IniDocument document = IniDocument::Parse(c.input);
        document.SetValue(c.section, c.key, u"v");
        EXPECT_EQ(Text(document), c.expected) << c.input;
        // Parsing and then serialising with no change must reproduce the input byte for byte.
        EXPECT_EQ(Text(IniDocument::Parse(c.input)), c.input) << "unchanged, every byte comes back";
    }
}

TEST(IniDocument, TheParsedFormStaysWithinAFewTimesTheFileSize)
{
    // 20 MiB of lines that are each only a few bytes long, the shape where a per-line cost would
    // dominate.
    const qsizetype size = 20 << 20;
    const QByteArray blankLines(size, '\n');
    QByteArray sameSection;
    sameSection.reserve(size);
    while (sameSection.size() < size)
        sameSection += "[s]\n";
    QByteArray commentLines;
    commentLines.reserve(size);
    while (commentLines.size() < size)
        commentLines += ";\n";
    const QByteArray* inputs[] = {&blankLines, &sameSection, &commentLines};
    for (const QByteArray* bytes : inputs) {
        // Only Parse lies between the two readings; the input already exists, so held is what the
        // parsed document keeps.
        const std::size_t before = AllocatedBytes();
        const IniDocument document = IniDocument::Parse(*bytes);
        const std::size_t held = AllocatedBytes() - before;
        EXPECT_LT(held, std::size_t(4 * bytes->size())) << bytes->left(4).toStdString();
        EXPECT_EQ(document.Serialize(), *bytes);
    }
}

TEST(IniDocument, AFileOfMillionsOfTinyKeysOrSectionsIsReadOnlyUpToItsBudget)
{
    const qsizetype size = 64 << 20;
    // Repeating "=\n" 32 Mi times gives 64 MiB of lines with empty keys.
    const QByteArray emptyKeys = QByteArray("=\n").repeated(size / 2);
    // The 16 spare bytes let the last snprintf, which starts below size, write its line of at most
    // 11 characters plus a NUL before truncate trims the array to what was written.
    QByteArray distinctSections(size + 16, Qt::Uninitialized);
    char* out = distinctSections.data();
    for (int i = 0; out - distinctSections.constData() < size; ++i)
        out += std::snprintf(out, 16, "[%x]\n", unsigned(i));
    distinctSections.truncate(out - distinctSections.constData());
    const QByteArray* inputs[] = {&emptyKeys, &distinctSections};
    for (const QByteArray* bytes : inputs) {
        const std::size_t before = AllocatedBytes();
        const IniDocument document = IniDocument::Parse(*bytes);
        const std::size_t held = AllocatedBytes() - before;
        // Millions of one-line entries would exceed four times the input if every line were
        // indexed, so this also checks that the budget stops indexing.
        EXPECT_LT(held, std::size_t(4 * bytes->size())) << bytes->left(4).toStdString();
        EXPECT_EQ(document.Serialize(), *bytes) << "what is not read is written back as it was";
    }
}

TEST(IniDocument, LinesBeyondTheBudgetAreKeptButNeverLookedUp)
{
    const struct {
        const char* input;
        std::size_t budget;
        const char* expected; // after setting [a] k3 to "v"
    } cases[] = {
        {"[a]\nk1=1\nk2=2\nk3=3\n", 3, "[a]\nk1=1\nk2=2\nk3=v\nk3=3\n"},
        {"[a]\r\nk1=1\r\nk2=2\r\nk3=3\r\n[b]\r\n", 3, "[a]\r\nk1=1\r\nk2=2\r\nk3=v\r\nk3=3\r\n[b]\r\n"},
        {"[a]\nk1=1\nk2=2\nk3=3", 3, "[a]\nk1=1\nk2=2\nk3=v\nk3=3"},
        {"[a]\nk1=1\nk2=2\nk3=3\n", 4, "[a]\nk1=1\nk2=2\nk3=v\n"},
    };
    for (const auto& c : cases) {
        // With a budget of 3 the lines [a], k1 and k2 are indexed, so k2 is found while k3=3 is
        // only kept as text.
        IniDocument document = IniDocument::Parse(c.input, c.budget);
        EXPECT_EQ(ValueOf(document, u"a", u"k2"), "2") << c.input;
        EXPECT_EQ(ValueOf(document, u"a", u"k3"), c.budget > 3 ? "3" : "<missing>") << c.input;
        // In the second case [b] lies beyond the budget, so not even its section is found.
        EXPECT_EQ(ValueOf(document, u"b", u"x"), "<missing>") << c.input;
        // When k3 is unseen, a new k3=v is written at the end of the indexed part of [a], ahead of
        // the kept k3=3. With a budget of 4 the existing line is changed instead.
        document.SetValue(u"a", u"k3", u"v");
        EXPECT_EQ(Text(document), c.expected) << c.input;
    }
}
