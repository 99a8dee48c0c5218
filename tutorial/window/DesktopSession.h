#pragma once

#include "steps/Ports.h"
#include "x11/X11Windows.h"

#include <QString>

namespace ovantis::tutorial {

// The desktop of a real session: windows found and moved on the X server, the player started
// as a process of its own, the clipboard of the toolkit.
class DesktopSession : public DesktopPort {
public:
    explicit DesktopSession(QString programFolder);

    QSize ScreenSize() override;
    std::optional<QRect> ClientArea(Place place) override;
    bool PutMainWindowInPlace() override;
    void StartPlayer(const QStringList& arguments, bool untilHandedOver) override;
    QString ClipboardText() override;
    void SetClipboardText(const QString& text) override;

private:
    QString programFolder_;
    X11Windows windows_;
};

} // namespace ovantis::tutorial
