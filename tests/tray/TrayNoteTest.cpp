// The tray icon control without a desktop: a shell that records what it is asked, and
// the shell's mouse messages handed to the control as the desktop would report them.
#include "NotifyIconRecord.h"
#include "SystemTrayShell.h"
#include "TrayNote.h"

#include <QPixmap>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ovantis::tray;

namespace {

// A TrayShell that records each NotifyIcon call with the icon's cache key, or 0 for a null icon,
// and answers false while refuse is set.
class RecordingShell : public TrayShell {
public:
    struct Call {
        Command command;
        NotifyIconRecord record;
        qint64 iconKey;
    };
    bool NotifyIcon(Command command, const NotifyIconRecord& record, const QIcon& icon) override
    {
        calls->push_back({command, record, icon.isNull() ? 0 : icon.cacheKey()});
        return refuse ? false : true;
    }
    // Feeds a raw mouse message to the control through Report, as the desktop would deliver it.
    void Click(int message) { Report(message); }

    // The list is shared so the test can still read it after the TrayNote that owns this shell is
    // destroyed; the destruction tests rely on this.
    std::shared_ptr<std::vector<Call>> calls = std::make_shared<std::vector<Call>>();
    bool refuse = false;
};

// Records the control's events as "MouseDown 2".
void RecordEvents(TrayNote& note, QStringList& into)
{
    // Each handler gets the button by reference and records it as the name, a space and the button
    // number. `into` must outlive the control's connections.
    const auto record = [&into](const char* name) {
        return [&into, name](short& button) { into << QString("%1 %2").arg(name).arg(button); };
    };
    QObject::connect(&note, &TrayNote::DblClick, record("DblClick"));
    QObject::connect(&note, &TrayNote::MouseDown, record("MouseDown"));
    QObject::connect(&note, &TrayNote::MouseMove, record("MouseMove"));
    QObject::connect(&note, &TrayNote::MouseUp, record("MouseUp"));
}

QIcon SomeIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

// A control and what its events reported, as "MouseDown 2".
class TrayNoteTest : public testing::Test {
protected:
    TrayNoteTest()
    {
        // The TrayNote takes ownership of the shell, and the raw pointer and the shared list are
        // kept for the test's use.
        auto owned = std::make_unique<RecordingShell>();
        shell = owned.get();
        calls = shell->calls;
        note = std::make_unique<TrayNote>(nullptr, std::move(owned));
        RecordEvents(*note, events);
    }
    void Messages(std::initializer_list<int> messages)
    {
        for (int message : messages)
            shell->Click(message);
    }

    RecordingShell* shell;
    std::shared_ptr<std::vector<RecordingShell::Call>> calls;
    std::unique_ptr<TrayNote> note;
    QStringList events;
};

} // namespace

TEST(NotifyIconRecordTest, TipFieldIsTheTextAZeroAndSpacesCutTo64)
{
    // The lengths cover empty, short, one below the limit, exactly 64 and over. A shorter text is
    // followed by a zero and then spaces up to 64: 5 gives "abcde", a zero and 58 spaces. A text
    // of 64 or more is cut to 64 and has no zero. ShownTip gives the text, cut to 64, either way.
    for (int length : {0, 5, 63, 64, 70}) {
        const QString text = QString(length, u'x');
        const NotifyIconRecord record = RecordToAdd(7, 9, text);
        ASSERT_EQ(record.tip.size(), 64) << length;
        EXPECT_EQ(record.tip.left(std::min(length, 64)), text.left(64)) << length;
        if (length < 64) {
            EXPECT_EQ(record.tip[length], QChar(0)) << length;
            EXPECT_EQ(record.tip.mid(length + 1), QString(63 - length, u' ')) << length;
        } else {
            EXPECT_FALSE(record.tip.contains(QChar(0))) << "no zero for " << length;
        }
        EXPECT_EQ(record.ShownTip(), text.left(64)) << length;
    }
    const NotifyIconRecord five = RecordToAdd(7, 9, QStringLiteral("abcde"));
    EXPECT_EQ(five.tip, QString("abcde") + QChar(0) + QString(58, u' '));
    // Cyrillic characters count as one each, as the texts of the Russian interface do.
    EXPECT_EQ(RecordToAdd(7, 9, QStringLiteral("Плеер")).ShownTip(), QStringLiteral("Плеер"));
}

TEST(NotifyIconRecordTest, AddAndDeleteRecords)
{
    struct Case {
        const char* what;
        NotifyIconRecord record;
        std::uint32_t flags, callbackMessage;
        qint64 icon;
        QString tip;
    };
    // An add record has flags 7, callback message 512 and the icon key in its icon field. A delete
    // record has zeros in those fields and a tip of 64 zeros. Both have size 88, the given window
    // and identifier 1.
    const Case cases[] = {
        {"add", RecordToAdd(0x1234, 77, QStringLiteral("tip")), 7, 512, 77, QString("tip") + QChar(0) + QString(60, u' ')},
        {"delete", RecordToDelete(0x1234), 0, 0, 0, QString(64, QChar(0))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.record.size, 88u) << c.what;
        EXPECT_EQ(c.record.window, 0x1234u) << c.what;
        EXPECT_EQ(c.record.identifier, 1u) << c.what;
        EXPECT_EQ(c.record.flags, c.flags) << c.what;
        EXPECT_EQ(c.record.callbackMessage, c.callbackMessage) << c.what;
        EXPECT_EQ(c.record.icon, c.icon) << c.what;
        EXPECT_EQ(c.record.tip, c.tip) << c.what;
    }
}

TEST_F(TrayNoteTest, PaintAddsAndUnPaintDeletesTheSameIcon)
{
    EXPECT_FALSE(note->Shown());
    EXPECT_TRUE(calls->empty()) << "nothing is asked at creation";
    const QIcon icon = SomeIcon();
    note->SetIcon(icon);
    note->SetTipText(QStringLiteral("!ovantis! 3.3"));
    // Paint and UnPaint each ask the shell once, first with an add record and then with a delete
    // record, both for the same notification window.
    EXPECT_TRUE(note->Paint());
    EXPECT_TRUE(note->Shown());
    note->UnPaint();
    EXPECT_FALSE(note->Shown());

    ASSERT_EQ(calls->size(), 2u);
    const auto& add = (*calls)[0];
    const auto& remove = (*calls)[1];
    EXPECT_EQ(add.command, TrayShell::kAdd);
    EXPECT_EQ(add.record, RecordToAdd(note->NotificationWindow(), icon.cacheKey(), QStringLiteral("!ovantis! 3.3")));
    EXPECT_EQ(add.iconKey, icon.cacheKey()) << "the shell gets the icon whose handle the record holds";
    EXPECT_EQ(remove.command, TrayShell::kDelete);
    EXPECT_EQ(remove.record, RecordToDelete(note->NotificationWindow()));
    EXPECT_NE(note->NotificationWindow(), 0u);
}

// A new control's icon is present but empty, so Paint succeeds and sends icon handle 0 and an
// empty tip.
TEST_F(TrayNoteTest, ANewControlPaintsAnEmptyPictureWithHandleZero)
{
    ASSERT_TRUE(note->Icon().has_value());
    EXPECT_TRUE(note->Icon()->isNull());
    EXPECT_EQ(note->TipText(), QString());
    EXPECT_TRUE(note->Paint());
    ASSERT_EQ(calls->size(), 1u);
    EXPECT_EQ((*calls)[0].record.icon, 0);
    EXPECT_EQ((*calls)[0].record.ShownTip(), QString());
}

TEST_F(TrayNoteTest, PaintWithoutAPictureFailsAfterEnteringTheShownState)
{
    // With no picture at all, Paint returns false yet still sets Shown, and nothing is sent to the
    // shell.
    note->SetIcon(std::nullopt);
    EXPECT_FALSE(note->Paint());
    EXPECT_TRUE(note->Shown());
    EXPECT_TRUE(calls->empty()) << "the shell is not asked";
}

TEST_F(TrayNoteTest, ARefusedAddStillCountsAsShown)
{
    // Paint reports true even though the shell refused the add.
    shell->refuse = true;
    EXPECT_TRUE(note->Paint());
    EXPECT_TRUE(note->Shown());
}

// Setting a property does not update a shown icon. Every Paint sends a new add, and a changed tip
// appears only in the record of a later Paint.
TEST_F(TrayNoteTest, ANewTipReachesTheShellOnlyThroughUnPaintAndPaint)
{
    note->SetTipText(QStringLiteral("first"));
    note->Paint();
    note->SetTipText(QStringLiteral("second"));
    note->SetIcon(SomeIcon());
    EXPECT_EQ(note->TipText(), QStringLiteral("second"));
    ASSERT_EQ(calls->size(), 1u) << "setting properties asks the shell nothing";
    note->Paint();
    ASSERT_EQ(calls->size(), 2u);
    EXPECT_EQ((*calls)[1].command, TrayShell::kAdd) << "Paint always asks for an add";
    note->UnPaint();
    note->Paint();
    EXPECT_EQ(calls->back().record.ShownTip(), QStringLiteral("second"));
}

TEST_F(TrayNoteTest, DestroyedWhileShownRemovesTheIcon)
{
    note->Paint();
    const quintptr window = note->NotificationWindow();
    // Destroying the control while it is shown sends one delete for the same window; once UnPaint
    // has run, destruction sends nothing more.
    note.reset();
    ASSERT_EQ(calls->size(), 2u);
    EXPECT_EQ(calls->back().command, TrayShell::kDelete);
    EXPECT_EQ(calls->back().record, RecordToDelete(window));
}

TEST_F(TrayNoteTest, DestroyedAfterUnPaintAsksNothingMore)
{
    note->Paint();
    note->UnPaint();
    note.reset();
    EXPECT_EQ(calls->size(), 2u);
}

TEST_F(TrayNoteTest, MouseMessagesBecomeEventsWithTheirButtons)
{
    struct Case {
        const char* what;
        std::vector<int> messages;
        QStringList events;
        short heldAfter;
    };
    // The case names give the meaning of the messages: 512 is a move, 513, 514 and 515 are left
    // down, up and double click, and 516, 517 and 518 are the right-button ones. 519 and above,
    // and 0, raise nothing. A down sets the held button, an up or a double click clears it, and a
    // move reports it.
    const Case cases[] = {
        {"right down and up, then a move", {516, 517, 512}, {"MouseDown 2", "MouseUp 2", "MouseMove 0"}, 0},
        {"left down, then a move", {513, 512}, {"MouseDown 1", "MouseMove 1"}, 1},
        {"left down and up", {513, 514}, {"MouseDown 1", "MouseUp 1"}, 0},
        {"right down, move", {516, 512}, {"MouseDown 2", "MouseMove 2"}, 2},
        {"left double click clears the held button", {513, 515, 512}, {"MouseDown 1", "DblClick 1", "MouseMove 0"}, 0},
        {"right double click", {516, 518}, {"MouseDown 2", "DblClick 2"}, 0},
        {"middle button and others raise nothing", {513, 519, 520, 521, 0, 1024}, {"MouseDown 1"}, 1},
        {"a move with nothing held", {512}, {"MouseMove 0"}, 0},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh control and shell so the held button starts at 0.
        auto owned = std::make_unique<RecordingShell>();
        RecordingShell* fresh = owned.get();
        TrayNote control(nullptr, std::move(owned));
        QStringList seen;
        RecordEvents(control, seen);
        for (int message : c.messages)
            fresh->Click(message);
        EXPECT_EQ(seen, c.events) << c.what;
        EXPECT_EQ(control.HeldButton(), c.heldAfter) << c.what;
    }
}

TEST_F(TrayNoteTest, TheHeldButtonChangesAfterTheHandlerReturns)
{
    short heldDuringDown = -1;
    // The handler runs before the control records the press, so during MouseDown for 516 it sees
    // 0, and afterwards the held button is 2.
    QObject::connect(note.get(), &TrayNote::MouseDown, [&](short&) { heldDuringDown = note->HeldButton(); });
    Messages({516});
    EXPECT_EQ(heldDuringDown, 0);
    EXPECT_EQ(note->HeldButton(), 2);
}

TEST_F(TrayNoteTest, AMoveHandlerThatChangesItsArgumentChangesTheHeldButton)
{
    // MouseMove passes the held button itself by reference, so writing 0 clears it; MouseDown's
    // argument is a copy, so writing 5 changes nothing. Trace: 513 holds 1, the first 512 reports
    // 1 and is then cleared, and the second reports 0.
    QObject::connect(note.get(), &TrayNote::MouseMove, [](short& button) { button = 0; });
    QObject::connect(note.get(), &TrayNote::MouseDown, [](short& button) { button = 5; });
    Messages({513});
    EXPECT_EQ(note->HeldButton(), 1) << "MouseDown's argument is a temporary";
    Messages({512, 512});
    EXPECT_EQ(note->HeldButton(), 0);
    EXPECT_EQ(events, QStringList({"MouseDown 1", "MouseMove 1", "MouseMove 0"})) << "the first move carried 1 and was cleared";
}

TEST_F(TrayNoteTest, TheControlKeepsTheSizeOfItsPicture)
{
    // The resize is overridden: the control stays at its picture's size of 32 by 32.
    note->resize(100, 60);
    EXPECT_EQ(note->size(), QSize(32, 32));
}

TEST(SystemTrayShellTest, ClicksOnTheIconStandForTheShellsMouseMessages)
{
    struct Case {
        QSystemTrayIcon::ActivationReason reason;
        QList<int> messages;
    };
    // Trigger maps to left down and up, DoubleClick to the left double click, Context to right
    // down and up, MiddleClick to 519 and 520, and Unknown to nothing.
    const Case cases[] = {
        {QSystemTrayIcon::Trigger, {513, 514}},     {QSystemTrayIcon::DoubleClick, {515}},
        {QSystemTrayIcon::Context, {516, 517}},     {QSystemTrayIcon::MiddleClick, {519, 520}},
        {QSystemTrayIcon::Unknown, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemTrayShell::MouseMessagesFor(c.reason), c.messages) << int(c.reason);
}

TEST(SystemTrayShellTest, AStatusNotifierHostsActivationIsTheDoubleClick)
{
    // Such a host reports only "activated" (the item's main action), "context menu" and
    // "secondary action"; the main action must bring a hidden window back as the double
    // click does on a tray that tells the clicks apart.
    using Host = SystemTrayShell::Host;
    struct Case {
        QSystemTrayIcon::ActivationReason reason;
        QList<int> messages;
    };
    // For a StatusNotifier host, Trigger becomes the double-click message 515 instead of left down
    // and up; the other reasons map as on a plain tray.
    const Case cases[] = {
        {QSystemTrayIcon::Trigger, {515}},
        {QSystemTrayIcon::Context, {516, 517}},
        {QSystemTrayIcon::MiddleClick, {519, 520}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemTrayShell::MouseMessagesFor(c.reason, Host::StatusNotifier), c.messages) << int(c.reason);
}

TEST(SystemTrayShellTest, TheDesktopsIconFollowsAddAndDelete)
{
    // Where the desktop has no notification area the icon waits unseen; adds and deletes
    // still act on it and nothing fails.
    SystemTrayShell shell;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::blue);
    const QIcon icon(pixmap);
    // A delete before any add fails. The first add for window 1 with identifier 1 succeeds and
    // shows its tip, and a second add for the same pair fails. The delete then clears both the
    // icon and the tip.
    EXPECT_FALSE(shell.NotifyIcon(TrayShell::kDelete, RecordToDelete(1), QIcon())) << "nothing to delete";
    EXPECT_TRUE(shell.NotifyIcon(TrayShell::kAdd, RecordToAdd(1, icon.cacheKey(), QStringLiteral("a tip")), icon));
    EXPECT_EQ(shell.ShownTip(), QStringLiteral("a tip"));
    EXPECT_FALSE(shell.NotifyIcon(TrayShell::kAdd, RecordToAdd(1, icon.cacheKey(), QStringLiteral("again")), icon))
        << "one icon per window and identifier";
    EXPECT_TRUE(shell.NotifyIcon(TrayShell::kDelete, RecordToDelete(1), QIcon()));
    EXPECT_FALSE(shell.IconShown());
    EXPECT_EQ(shell.ShownTip(), QString());
}
