/*
 * Turns SIGTERM, SIGINT and SIGHUP into a close of the given window: the handler only writes a
 * byte into a socket pair, and a notifier on the event loop reads it there and closes the window.
 */
#include "EndSignals.h"

#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ovantis::tutorial {
namespace {

int signalSockets[2] = {-1, -1};

// Only what is safe in a signal handler: one byte into the socket that the event loop watches.
void OnEndSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalSockets[0], &byte, 1);
}

} // namespace

void CloseOnEndSignals(QWidget* window)
{
    // The handler writes into end 0, made non-blocking so it never stalls on a full buffer; on
    // failure no handlers are installed.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0)
        return;
    ::fcntl(signalSockets[0], F_SETFL, O_NONBLOCK);
    auto* notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
        char bytes[16];
        // Draining the bytes keeps the notifier from firing again for signals already handled.
        [[maybe_unused]] const auto read = ::read(signalSockets[1], bytes, sizeof bytes);
        window->close();
    });
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

} // namespace ovantis::tutorial
