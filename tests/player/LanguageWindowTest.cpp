#include "profile/Profile.h"
#include "window/SmallWindows.h"

#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace ovantis;

// Leaving the first start's language window without "Next..." (Escape, or its close
// button) still stores a language: the one it opened with, whatever was clicked.
TEST(LanguageWindow, LeavingWithoutNextStoresThePreselectedLanguage)
{
    const struct {
        const char* what;
        bool clickRussianFirst;
        bool byEscape;
    } cases[] = {
        {"Escape at once", false, true},
        {"Escape after choosing Russian", true, true},
        {"the close button", false, false},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        const QString settings = folder.filePath("ovplayer.ini");
        LanguageWindow choose(settings);
        choose.show();
        if (c.clickRussianFirst)
            choose.RussianOption()->click();
        if (c.byEscape)
            QTest::keyClick(&choose, Qt::Key_Escape);
        else
            choose.close();
        EXPECT_FALSE(choose.isVisible()) << c.what;
        EXPECT_EQ(GetProfileString(u"main", u"language", settings), "1") << c.what;
    }
}
