// How fast a remote control's Next reaches its listeners: the real player on a private
// session bus, `playerctl next` started 20 times, each timed until the player announces
// the new title (PropertiesChanged). The median is set against one tick of the playback
// timer, which carries the request out, and against a `playerctl status` round trip
// measured in the same run (the cost of starting playerctl and one call on the bus).
//   dbus-run-session -- xvfb-run -a tests/support/with-window-manager.sh build/bin/remote_bench
#include "GeneratedMedia.h"
#include "Ratios.h"
#include "RunningPlayer.h"
#include "WaitFor.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using namespace ovantis;

namespace {

constexpr double kTickMilliseconds = 300; // the player's playback timer
constexpr int kCalls = 20;

// The titles the player announces.
class TitleListener : public QObject {
    Q_OBJECT
public:
    QString lastTitle;
    int announcements = 0;
public slots:
    void OnPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&)
    {
        if (interface != QLatin1String("org.mpris.MediaPlayer2.Player") || !changed.contains("Metadata"))
            return;
        const QDBusArgument argument = changed.value("Metadata").value<QDBusArgument>();
        QVariantMap metadata;
        argument >> metadata;
        lastTitle = metadata.value("xesam:title").toString();
        ++announcements;
    }
};

double PlayerCtlMilliseconds(const QStringList& arguments)
{
    QElapsedTimer clock;
    clock.start();
    QProcess playerctl;
    playerctl.start(QStringLiteral("playerctl"), QStringList{"--player=ovantis"} + arguments);
    playerctl.waitForFinished(10000);
    return double(clock.nsecsElapsed()) / 1e6;
}

QString PlayerCtlStatus()
{
    QProcess playerctl;
    playerctl.start(QStringLiteral("playerctl"), {"--player=ovantis", "status"});
    playerctl.waitForFinished(10000);
    return QString::fromUtf8(playerctl.readAllStandardOutput()).trimmed();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::puts("remote bench: no session bus (run it under dbus-run-session)");
        return 1;
    }
    QTemporaryDir media;
    if (!test::MakeWav(media.filePath("sound.wav"), 30.0)) {
        std::puts("remote bench: the test media could not be made");
        return 1;
    }
    QStringList entries;
    for (int i = 1; i <= 3; ++i)
        entries << media.filePath("sound.wav") + QStringLiteral("|Clip %1").arg(i);
    test::WritePacket(media.filePath("bench.ovl"), entries);

    test::Player player({{"ar", "1"}});
    if (!player.Start({media.filePath("bench.ovl")}) || !player.WaitForReport("playing 1 1 Clip 1")
        || !test::WaitFor([] { return PlayerCtlStatus() == "Playing"; })) {
        std::puts("remote bench: the player did not start on the bus");
        return 1;
    }
    TitleListener listener;
    bus.connect(QString(), QStringLiteral("/org/mpris/MediaPlayer2"), QStringLiteral("org.freedesktop.DBus.Properties"),
                QStringLiteral("PropertiesChanged"), &listener,
                SLOT(OnPropertiesChanged(QString, QVariantMap, QStringList)));

    std::vector<double> nextTimes, statusTimes;
    int item = 1;
    for (int call = 0; call < kCalls; ++call) {
        statusTimes.push_back(PlayerCtlMilliseconds({"status"}));
        item = item % 3 + 1;
        const QString expected = QStringLiteral("Clip %1").arg(item);
        QElapsedTimer clock;
        clock.start();
        QProcess next;
        next.start(QStringLiteral("playerctl"), {"--player=ovantis", "next"});
        const int before = listener.announcements;
        if (!test::WaitFor([&] { return listener.announcements > before && listener.lastTitle == expected; }, 10000)) {
            std::printf("remote bench: no announcement of %s\n", qPrintable(expected));
            return 1;
        }
        nextTimes.push_back(double(clock.nsecsElapsed()) / 1e6);
        next.waitForFinished(10000);
        test::RunEvents(100);
    }
    const double next = bench::Median(nextTimes);
    bench::ReportRatio("playerctl next to the new title", next, kTickMilliseconds, 1, "ms");
    // Aim: a status call's time and at most one tick more.
    const double status = bench::Median(statusTimes);
    bench::ReportRatio("  against a playerctl status call", next, status, (status + kTickMilliseconds) / status, "ms");
    return 0;
}

#include "remote_bench.moc"
