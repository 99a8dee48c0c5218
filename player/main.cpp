// The player's start: language, the command line handed over through [ftl], one
// instance per program folder, the splash, the video window and the main window.
#include "media/MediaComponent.h"
#include "paths/Paths.h"
#include "platform/AccessibleNames.h"
#include "platform/MemoryTuning.h"
#include "platform/NativeFileName.h"
#include "platform/NativeFiles.h"
#include "profile/Profile.h"
#include "profile/SettingKeys.h"
#include "remote/MprisService.h"
#include "remote/SessionBusAddress.h"
#include "queue/HandOverQueue.h"
#include "startup/CommandLine.h"
#include "startup/FolderVerb.h"
#include "startup/InstallerCopy.h"
#include "startup/SettingsNotice.h"
#include "startup/SingleInstance.h"
#include "engine/PlaybackLog.h"
#include "startup/StartupLog.h"
#include "tray/PlayerIcon.h"
#include "tray/TrayMenuWindow.h"
#include "video/VideoWindowForm.h"
#include "window/MainWindow.h"
#include "window/SmallWindows.h"
#include "options/Switches.h"

#include <QApplication>
#include <QDBusConnection>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <memory>

using namespace ovantis;

namespace {

int Print(std::FILE* stream, const QString& text, int exitCode)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    return exitCode;
}

// The arguments after the program's name, each file name with every byte it has.
QStringList Arguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << DecodeFileName(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char** argv)
{
    StartStartupLog();
    // "--help", "--version" and a refusal answer without a display.
    const PlayerCommandLine asked = ParseCommandLine(WithoutToolkitOptions(Arguments(argc, argv)), CurrentFolder());
    if (asked.action == PlayerCommandLine::Action::ShowHelp)
        return Print(stdout, UsageText(), 0);
    if (asked.action == PlayerCommandLine::Action::ShowVersion)
        return Print(stdout, VersionText(), 0);
    if (asked.action == PlayerCommandLine::Action::Refuse) // also without a display
        return Print(stderr, asked.refusal + u'\n', 2);

    KeepFreedMemoryForReuse();
    SessionBusAddressGuard busAddress;
    QApplication application(argc, argv);
    LogStartupStep("application");
    NameControlsFromTooltips(application);
    // The player's one connection to the session bus, which every later use shares.
    QDBusConnection::sessionBus();
    busAddress.Restore();
    LogStartupStep("session bus");
    // Read again without the options Qt took for itself ("-display", "-platform" …), which
    // it took out of argv.
    const PlayerCommandLine commandLine = ParseCommandLine(Arguments(argc, argv), CurrentFolder());
    if (commandLine.action != PlayerCommandLine::Action::Start)
        return Print(stderr, commandLine.refusal + u'\n', 2);
    application.setQuitOnLastWindowClosed(false); // the player may run with no window shown
    application.setWindowIcon(PlayerIcon());

    // 1, 2. Settings and language.
    const QString settings = SettingsPath();
    const QString folder = ProgramFolder();
    TellWhenSettingsAreNotKept(ProcessSettingsFolder(), QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                                            + QStringLiteral("/ovantis/"));
    int language = ReadUiLanguage(settings);
    if (language == 0) {
        LanguageWindow choose(settings);
        choose.exec();
        language = ReadUiLanguage(settings);
    }

    LogStartupStep("settings and language");

    // 3. The command line always goes through the queue, one entry per file.
    for (const QString& entry : commandLine.entries)
        QueueCommandLine(settings, entry);

    // 4. A second instance only hands its command line over.
    SingleInstance instance(folder);
    if (!instance.BecomeFirst())
        return 0;
    LogStartupStep("single instance");

    // 5. Splash.
    SplashWindow splash(language == 2);
    splash.show();
    QCoreApplication::processEvents();
    LogStartupStep("splash");

    // 6. The installer copy that the disc build puts onto discs.
    KeepInstallerCopy(folder, GetSetting(settings::kInstallerCopy, settings));
    LogStartupStep("installer copy");

    // 9. The video window, out of sight until a clip with a picture opens.
    MediaComponent media;
    VideoWindowForm videoWindow(media);
    VideoWindow& video = videoWindow.Logic();
    video.ClipFinished = false;
    video.SetVideoWindowVisible(true);
    LogStartupStep("video window");

    // The main window, loaded here because the tray window's requests are its engine's;
    // it is shown below.
    MainWindow mainWindow(media, video, settings, folder, language);
    LogStartupStep("main window loaded");

    // 10. The tray window, with the icon in the notification area (where a desktop has one).
    std::unique_ptr<TrayMenuWindow> trayWindow;
    if (ReadSwitches(settings)(Switch::TrayIcon))
        trayWindow = std::make_unique<TrayMenuWindow>(mainWindow.Engine().Tray, settings);

    LogStartupStep("tray window");

    // Remote control from the desktop's media keys and panels, where a session bus runs;
    // offered once the main window is up, so that reaching the bus never delays it.
    MprisService remote(mainWindow.Engine(), video, [&mainWindow] { return mainWindow.VolumeSliderValue(); }, settings);
    QTimer::singleShot(0, &remote, [&remote, &mainWindow] {
        const bool registered = remote.Register();
        if (registered)
            QObject::connect(&mainWindow, &MainWindow::Ticked, &remote, &MprisService::Follow);
        qCInfo(lcPlayback) << (registered ? "remote control registered" : "no remote control");
    });

    // 11. The folder verb.
    RegisterFolderVerb(folder);
    LogStartupStep("folder verb");

    // 12, 13, 14. The main window, unless the player started in the background.
    mainWindow.SetVideoWindowWidget(&videoWindow);
    QObject::connect(&mainWindow, &MainWindow::FirstActivated, &splash, &QWidget::close);
    QTimer::singleShot(3000, &splash, &QWidget::close); // also where no window manager activates windows
    QObject::connect(&instance, &SingleInstance::RaiseRequested, &mainWindow, &MainWindow::ShowMainWindow);
    if (!commandLine.background) {
        mainWindow.show();
    } else {
        splash.close();
        QTimer::singleShot(0, [] { qCInfo(lcPlayback) << "started in the background"; });
    }
    video.SetVideoWindowVisible(true);
    LogStartupStep("main window shown");
    QTimer::singleShot(0, [] { LogStartupStep("first event loop turn"); });
    return application.exec();
}
