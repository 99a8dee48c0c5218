#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace ovantis::test {

// What xdotool prints for these arguments (a window id, a name), without the line end; empty
// when it failed.
inline QString XDoOutput(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (!xdotool.waitForFinished(10000) || xdotool.exitCode() != 0)
        return {};
    return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
}

// The name of the window that has the focus, as the window manager says.
inline QString ActiveWindowName() { return XDoOutput({QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")}); }

} // namespace ovantis::test
