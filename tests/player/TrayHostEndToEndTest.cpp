// The way back to a player hidden in the background (started with "/auto"): its icon in
// the desktop's notification area, of either kind. A StatusNotifier watcher and host of
// the test's own on the private session bus (the test command starts one), and trayer, an
// XEmbed tray; under Xvfb with openbox, as on a desktop.
#include "RunningPlayer.h"
#include "WaitFor.h"
#include "XStacking.h"
#include "XWindows.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace ovantis::test;

namespace {

// The part of a StatusNotifier host that a panel has: the watcher where items register,
// and a host registered with it.
class StatusNotifierWatcher : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ RegisteredStatusNotifierItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ IsStatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ ProtocolVersion)
public:
    QStringList RegisteredStatusNotifierItems() const { return items; }
    bool IsStatusNotifierHostRegistered() const { return true; }
    int ProtocolVersion() const { return 0; }

    QStringList items;

public slots:
    void RegisterStatusNotifierItem(const QString& serviceOrPath)
    {
        // A bus name, or an object path on the caller's own connection.
        items << (serviceOrPath.startsWith('/') ? message().service() + serviceOrPath : serviceOrPath);
        emit StatusNotifierItemRegistered(items.back());
    }
    void RegisterStatusNotifierHost(const QString&) { emit StatusNotifierHostRegistered(); }

signals:
    void StatusNotifierItemRegistered(const QString& item);
    void StatusNotifierItemUnregistered(const QString& item);
    void StatusNotifierHostRegistered();
};

constexpr int kMainWidth = 200, kMainHeight = 413;

bool XdoTool(const QStringList& arguments)
{
    QProcess tool;
    tool.start("xdotool", arguments);
    return tool.waitForFinished(10000) && tool.exitCode() == 0;
}

class TrayHostEndToEndTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb" || qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "needs an X server and a session bus";
        ASSERT_TRUE(view.Open());
        qputenv("XDG_DATA_HOME", QFile::encodeName(files.filePath("data")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(files.filePath("config")));
    }
    // A window of the test's own, active and on top, as the user's other work would be.
    void CoverTheScreen()
    {
        cover = std::make_unique<QWidget>();
        cover->setWindowTitle("other work");
        cover->setGeometry(0, 0, 900, 900);
        cover->show();
        cover->activateWindow();
        ASSERT_TRUE(WaitFor([&] { return view.ActivePid() == QCoreApplication::applicationPid(); }));
    }
    // The player in the background with its tray icon.
    void StartHidden(Player& player)
    {
        ASSERT_TRUE(player.Start({"/auto"}));
        ASSERT_TRUE(player.WaitForReport("started in the background"));
        ASSERT_FALSE(player.Shows(kMainWidth, kMainHeight)) << "hidden at first";
    }
    void ExpectShownOnTop(Player& player)
    {
        EXPECT_TRUE(WaitFor([&] { return player.Shows(kMainWidth, kMainHeight); })) << "mapped";
        EXPECT_TRUE(WaitFor([&] { return view.ActivePid() == player.Pid(); })) << "active";
        EXPECT_TRUE(WaitFor([&] { return view.IsAbove(player.Pid(), QCoreApplication::applicationPid()); }))
            << "on top of the other window";
    }

    QTemporaryDir files;
    XStacking view;
    std::unique_ptr<QWidget> cover;
};

} // namespace

TEST_F(TrayHostEndToEndTest, AStatusNotifierHostsActivationBringsTheWindowBack)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    StatusNotifierWatcher watcher;
    ASSERT_TRUE(bus.registerObject("/StatusNotifierWatcher", &watcher,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties
                                       | QDBusConnection::ExportAllSignals));
    ASSERT_TRUE(bus.registerService("org.kde.StatusNotifierWatcher"));
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.kde.StatusNotifierHost-%1").arg(QCoreApplication::applicationPid())));

    Player player({{"si", "1"}});
    StartHidden(player);
    ASSERT_TRUE(WaitFor([&] { return !watcher.items.isEmpty(); })) << "the player's icon registered as an item";
    const QString item = watcher.items.front();
    const QString service = item.section('/', 0, 0);
    const QString path = item.contains('/') ? "/" + item.section('/', 1) : QStringLiteral("/StatusNotifierItem");
    CoverTheScreen();

    // The context menu is the tray menu window's: a pop-up of the player, and no window back.
    const auto callItem = [&](const char* method) {
        QDBusMessage call = QDBusMessage::createMethodCall(service, path, "org.kde.StatusNotifierItem", method);
        call << 20 << 20;
        return bus.call(call, QDBus::Block, 5000);
    };
    EXPECT_EQ(callItem("ContextMenu").type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(WaitFor([&] { return ViewableWindowsOf(player.Pid()) == 1; })) << "the menu pops up";
    RunEvents(500);
    EXPECT_FALSE(player.Shows(kMainWidth, kMainHeight));
    XdoTool({"key", "Escape"});
    EXPECT_TRUE(WaitFor([&] { return ViewableWindowsOf(player.Pid()) == 0; })) << "the menu closes";
    cover->activateWindow();
    ASSERT_TRUE(WaitFor([&] { return view.ActivePid() == QCoreApplication::applicationPid(); }));

    EXPECT_EQ(callItem("Activate").type(), QDBusMessage::ReplyMessage);
    ExpectShownOnTop(player);

    bus.unregisterService("org.kde.StatusNotifierWatcher");
    bus.unregisterService(QStringLiteral("org.kde.StatusNotifierHost-%1").arg(QCoreApplication::applicationPid()));
    bus.unregisterObject("/StatusNotifierWatcher");
}

TEST_F(TrayHostEndToEndTest, AnXEmbedTraysDoubleClickBringsTheWindowBack)
{
    QProcess tray;
    tray.start("trayer", {"--edge", "bottom", "--align", "right", "--widthtype", "pixel", "--width", "120", "--heighttype",
                          "pixel", "--height", "32"});
    ASSERT_TRUE(tray.waitForStarted(5000));
    ASSERT_TRUE(WaitFor([&] { return view.TrayRuns(); })) << "trayer holds the tray selection";

    Player player({{"si", "1"}});
    StartHidden(player);
    unsigned long icon = 0;
    ASSERT_TRUE(WaitFor([&] { return (icon = view.EmbeddedIconOf(player.Pid())) != 0; })) << "the icon sits in the tray";
    CoverTheScreen();
    const QString iconId = QString::number(icon);

    ASSERT_TRUE(XdoTool({"mousemove", "--window", iconId, "8", "8", "click", "1"}));
    RunEvents(1500);
    EXPECT_FALSE(player.Shows(kMainWidth, kMainHeight)) << "a single click does not bring it back";

    ASSERT_TRUE(XdoTool({"mousemove", "--window", iconId, "8", "8", "click", "--repeat", "2", "--delay", "80", "1"}));
    ExpectShownOnTop(player);
    tray.kill();
    tray.waitForFinished(3000);
}

#include "TrayHostEndToEndTest.moc"
