/*
 * Tests ReadSwitches, which reads each switch key from the "options" section of a settings file at
 * every call. The tests check that each key maps to its own switch and that only the exact value
 * "1" turns it on. They also check that a file edited by hand, with CRLF line ends, is read anew.
 */
#include "options/Switches.h"

#include "profile/Profile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ovantis;

TEST(Switches, EachKeyTurnsOnItsOwnSwitchOnlyWhenItReadsOne)
{
    QTemporaryDir folder;
    const QString settings = folder.filePath("ovplayer.ini");
    for (std::size_t i = 0; i < kSwitchCount; ++i)
        EXPECT_FALSE(ReadSwitches(settings)(Switch(i))) << "a missing file leaves every switch off";
    // Turns on one key at a time, so a key mapped to the wrong switch shows up as a mismatch.
    for (std::size_t on = 0; on < kSwitchCount; ++on) {
        for (std::size_t i = 0; i < kSwitchCount; ++i)
            PutProfileString(u"options", kSwitchKeys[i], i == on ? u"1" : u"0", settings);
        const Switches switches = ReadSwitches(settings);
        for (std::size_t i = 0; i < kSwitchCount; ++i)
            EXPECT_EQ(switches(Switch(i)), i == on) << "key " << QString::fromUtf16(kSwitchKeys[i]).toStdString();
    }
    // "2", "yes", an empty value and "01" all leave the switch off.
    for (const char16_t* value : {u"2", u"yes", u"", u"01"}) {
        PutProfileString(u"options", SwitchKey(Switch::Replay), value, settings);
        EXPECT_FALSE(ReadSwitches(settings)(Switch::Replay)) << QString::fromUtf16(value).toStdString();
    }
}

TEST(Switches, AChangeMadeByAnotherProgramIsSeenAtTheNextRead)
{
    QTemporaryDir folder;
    const QString settings = folder.filePath("ovplayer.ini");
    PutProfileString(u"options", u"agnc", u"1", settings);
    ASSERT_TRUE(ReadSwitches(settings)(Switch::GoToNextClip));
    QFile file(settings);
    // Rewrites the file directly with CRLF line ends, as another program might.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[options]\r\nagnc=0\r\nar=1\r\n");
    file.close();
    const Switches switches = ReadSwitches(settings);
    EXPECT_FALSE(switches(Switch::GoToNextClip));
    EXPECT_TRUE(switches(Switch::Replay));
}
