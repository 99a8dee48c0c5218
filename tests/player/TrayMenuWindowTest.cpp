// The tray menu window with a shell that records what it is asked: its icon, its menu in
// both languages, and the requests its choices and clicks raise.
#include "tray/TrayMenuWindow.h"

#include "profile/Profile.h"

#include "TrayNote.h"
#include "TrayShell.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace ovantis;
using namespace ovantis::tray;

namespace {

// Stands in for the tray shell: each icon request is written down with the tip shown and whether
// an icon came with it, and each request reports success.
class RecordingShell : public TrayShell {
public:
    bool NotifyIcon(Command command, const NotifyIconRecord& record, const QIcon& icon) override
    {
        calls->push_back({command, record.ShownTip(), !icon.isNull()});
        return true;
    }
    // Lets a test pass a click message through `Report` as if it came from the icon.
    void Click(int message) { Report(message); }

    struct Call {
        Command command;
        QString tip;
        bool hasIcon;
    };
    // Held through a shared pointer because the window owns and destroys the shell, and the test
    // still reads the calls afterwards, such as the delete request made when the window goes away.
    std::shared_ptr<std::vector<Call>> calls = std::make_shared<std::vector<Call>>();
};

class TrayMenuWindowTest : public testing::Test {
protected:
    // Writes the language into the settings before the window is built, so the first menu is
    // already in that language. It also keeps a pointer to the shell and a share of its calls
    // before ownership moves to the window.
    std::unique_ptr<TrayMenuWindow> Open(const char* language)
    {
        PutProfileString(u"main", u"language", QString::fromLatin1(language), settings);
        auto owned = std::make_unique<RecordingShell>();
        shell = owned.get();
        calls = shell->calls;
        return std::make_unique<TrayMenuWindow>(requests, settings, std::move(owned));
    }
    // Separators count as actions and show here as "-", so the captions line up with the indexes
    // that `Item` takes.
    static QStringList Captions(const TrayMenuWindow& window)
    {
        QStringList captions;
        for (const QAction* action : window.Menu()->actions())
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return captions;
    }
    QAction* Item(const TrayMenuWindow& window, int index) { return window.Menu()->actions().at(index); }

    QTemporaryDir folder;
    QString settings = folder.filePath("ovplayer.ini");
    TrayRequests requests;
    // Not owned. It points into the window's shell and may be used only while the window from the
    // last `Open` is alive.
    RecordingShell* shell = nullptr;
    std::shared_ptr<std::vector<RecordingShell::Call>> calls;
};

} // namespace

TEST_F(TrayMenuWindowTest, TheMenuSpeaksTheChosenLanguage)
{
    const QStringList english{"&Stop", "Paus&e", "&Play", "-", "&Next clip", "&Previous clip", "-", "&Exit"};
    const QStringList russian{"&Стоп", "&Пауза", "&Воспроизведение", "-", "&Следующий клип", "&Предыдущий клип", "-", "&Закрыть"};
    struct Case {
        const char* language;
        QStringList captions;
    };
    // Only "2" gives Russian, even with spaces around it as in " 2 ". Every other value, including
    // an empty one, "2.7" and "3", falls back to English.
    for (const Case& c : {Case{"2", russian}, Case{"1", english}, Case{"0", english}, Case{"", english},
                          Case{"2.7", english}, Case{" 2 ", russian}, Case{"3", english}}) {
        const auto window = Open(c.language);
        EXPECT_EQ(Captions(*window), c.captions) << c.language;
        // Building the window does not show it; only the tray icon appears.
        EXPECT_FALSE(window->isVisible());
    }
}

TEST_F(TrayMenuWindowTest, TheIconComesWithTheWindowAndGoesWithIt)
{
    auto window = Open("1");
    ASSERT_EQ(calls->size(), 1u);
    EXPECT_EQ((*calls)[0].command, TrayShell::kAdd);
    EXPECT_EQ((*calls)[0].tip, "!ovantis! 3.3");
    EXPECT_TRUE((*calls)[0].hasIcon) << "the player's icon";
    EXPECT_TRUE(window->TrayIcon()->Shown());
    // Destroying the window must take its icon out of the tray, and that delete is the second and
    // last call recorded.
    window.reset();
    ASSERT_EQ(calls->size(), 2u);
    EXPECT_EQ((*calls)[1].command, TrayShell::kDelete);
}

TEST_F(TrayMenuWindowTest, EachChoiceRaisesItsRequest)
{
    const auto window = Open("1");
    struct Case {
        int item;
        bool TrayRequests::*flag;
    };
    // Indexes 3 and 6 are the separators, so these six items are every choice the menu has.
    // `ShowRequested` has no item, because only a click on the icon raises it.
    const Case cases[] = {{0, &TrayRequests::StopRequested},    {1, &TrayRequests::PauseRequested},
                          {2, &TrayRequests::PlayRequested},    {4, &TrayRequests::NextRequested},
                          {5, &TrayRequests::PreviousRequested}, {7, &TrayRequests::ExitRequested}};
    for (const Case& c : cases) {
        // Cleared for each case so that only the flag of the item just chosen can be set.
        requests = {};
        // Triggered twice to show that a second choice leaves its flag set and raises no other
        // flag.
        Item(*window, c.item)->trigger();
        Item(*window, c.item)->trigger();
        for (bool TrayRequests::*flag :
             {&TrayRequests::PlayRequested, &TrayRequests::PauseRequested, &TrayRequests::StopRequested,
              &TrayRequests::NextRequested, &TrayRequests::PreviousRequested, &TrayRequests::ShowRequested,
              &TrayRequests::ExitRequested})
            EXPECT_EQ(requests.*flag, flag == c.flag) << "item " << c.item;
    }
}

TEST_F(TrayMenuWindowTest, ClicksOnTheIcon)
{
    struct Case {
        const char* what;
        std::vector<int> messages;
        bool menuOpens;
        bool showRequested;
    };
    // The message numbers are passed to the shell exactly as the case names them. A right button
    // down is enough to open the menu, and a left double click asks for the main window without
    // opening the menu.
    const Case cases[] = {
        {"right double click opens the menu", {518}, true, false},
        {"left double click asks for the main window", {515}, false, true},
        {"right button down opens the menu", {516}, true, false},
        {"right click", {516, 517}, true, false},
        {"left click does nothing", {513, 514}, false, false},
        {"middle click does nothing", {519, 520}, false, false},
    };
    for (const Case& c : cases) {
        requests = {};
        // A fresh window for each case, so a menu left open by one case cannot count for the next.
        const auto window = Open("1");
        for (int message : c.messages)
            shell->Click(message);
        EXPECT_EQ(window->Menu()->isVisible(), c.menuOpens) << c.what;
        EXPECT_EQ(requests.ShowRequested, c.showRequested) << c.what;
        // The menu is hidden here so it does not stay up as a popup after the case.
        window->Menu()->hide();
    }
}
