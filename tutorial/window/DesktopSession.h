#pragma once

#include "steps/Ports.h"
#include "x11/X11Windows.h"

#include <QString>

#include <memory>

namespace ovantis::tutorial {

// The desktop of a real session: windows found and moved on the X server, the player started
// as a process of its own, the clipboard of the toolkit.
class DesktopSession : public DesktopPort {
public:
    explicit DesktopSession(QString programFolder);

    QSize ScreenSize() override;
    double PixelRatio() override;
    std::optional<QRect> ClientArea(Place place) override;
    bool MenuIsOpen() override;
    bool HasFocus(Place place) override;
    bool IsOwnWindowAt(QPoint screenPoint) override;
    std::optional<double> PositionThumbCentre(QRect slider) override;
    bool PutMainWindowInPlace() override;
    qint64 StartPlayer(const QStringList& arguments) override;
    bool IsRunning(qint64 processId) override;
    ClipboardContents Clipboard() override;
    void SetClipboardText(const QString& text) override;
    std::optional<int> ClipboardTextReads() override;
    void PutClipboardBack(const ClipboardContents& contents) override;

private:
    QString programFolder_;
    // Counted by the text's own data on the clipboard, which may outlive a lesson.
    std::shared_ptr<int> clipboardTextReads_ = std::make_shared<int>(0);
    X11Windows windows_;
};

} // namespace ovantis::tutorial
