/*
 * Runs the helper profile_tool in separate processes to test profile writes under concurrency.
 * Eight writer processes each add their own section of keys to one file while a thread here keeps
 * reading the raw bytes, and every read must be a whole file. A second test kills a saving process
 * at varying moments and checks that the file still holds one complete save.
 */
#include "paths/Paths.h"
#include "profile/Profile.h"

#include "TempFolder.h"

#include <QProcess>

#include <atomic>
#include <csignal>
#include <memory>
#include <thread>

using namespace ovantis;

namespace {

// The helper is expected beside the test binary.
QString Tool() { return ProgramFolder() + "profile_tool"; }

// Every section holds keys k0 … k(n-1) in order with their own numbers as values: a file
// that a reader catches half written breaks this.
bool IsWholeFile(const QByteArray& bytes, int* keys)
{
    *keys = 0;
    // A read that stops short of the final newline is a torn file; an empty read passes with no
    // keys.
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        return false;
    int expected = 0;
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.isEmpty())
            continue;
        if (line.startsWith('[')) {
            // Key numbering restarts in each section, so the writers' sections may lie in any
            // order.
            expected = 0;
            continue;
        }
        if (line != "k" + QByteArray::number(expected) + "=" + QByteArray::number(expected))
            return false;
        ++expected;
        ++*keys;
    }
    return true;
}

} // namespace

class ProfileConcurrencyTest : public TempFolderTest {};

TEST_F(ProfileConcurrencyTest, EightWritersLoseNoKeyAndReadersSeeWholeFiles)
{
    const QString file = PathOf("shared.ini");
    constexpr int kWriters = 8, kKeys = 200;

    std::atomic<bool> writing{true};
    std::atomic<int> reads{0}, brokenReads{0};
    std::thread reader([&] {
        // Loops until every writer has finished; reads are counted so the test can confirm the
        // reader actually ran.
        while (writing) {
            int keys;
            const QByteArray bytes = ReadBytes(file);
            if (!IsWholeFile(bytes, &keys))
                ++brokenReads;
            ++reads;
        }
    });

    std::vector<std::unique_ptr<QProcess>> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.push_back(std::make_unique<QProcess>());
        writers.back()->start(Tool(), {"keys", file, QStringLiteral("writer%1").arg(w), QString::number(kKeys)});
    }
    for (auto& writer : writers) {
        ASSERT_TRUE(writer->waitForFinished(120000));
        EXPECT_EQ(writer->exitCode(), 0) << writer->readAllStandardError().toStdString();
    }
    writing = false;
    reader.join();

    int keys = 0;
    EXPECT_TRUE(IsWholeFile(ReadBytes(file), &keys));
    // Eight writers of 200 keys each must leave 1600 keys, so no writer lost keys to another's
    // rewrite.
    EXPECT_EQ(keys, kWriters * kKeys);
    for (int w = 0; w < kWriters; ++w)
        EXPECT_EQ(GetProfileString(QStringLiteral("writer%1").arg(w), u"k199", file), "199");
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(brokenReads.load(), 0);
}

TEST_F(ProfileConcurrencyTest, AKilledSaverLeavesTheOldOrTheNewFile)
{
    const QString file = PathOf("saved.ini");
    for (int attempt = 0; attempt < 20; ++attempt) {
        QProcess saver;
        saver.start(Tool(), {"saves", file});
        // Waiting for the helper's first output before killing ensures one save is complete on
        // disk.
        ASSERT_TRUE(saver.waitForReadyRead(60000)) << "the first save completes";
        // The delay grows by 700 microseconds per attempt, up to 13.3 ms, to catch the saver at
        // different points in its work.
        std::this_thread::sleep_for(std::chrono::microseconds(700 * attempt));
        ::kill(pid_t(saver.processId()), SIGKILL);
        saver.waitForFinished();

        const QString first = GetProfileString(u"s0", u"k0", file);
        const QString last = GetProfileString(u"s99", u"k999", file);
        // Each save fills its values with 2047 copies of one letter, the longest value a profile
        // read returns.
        ASSERT_TRUE(first == QString('a').repeated(2047) || first == QString('b').repeated(2047)) << attempt;
        EXPECT_EQ(first, last) << "one save's content from first key to last";
    }
}
