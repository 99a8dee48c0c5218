#pragma once

#include "NotifyIconRecord.h"

#include <QIcon>

#include <functional>

namespace ovantis::tray {

// The notification area as the control reaches it: an add and a delete of the icon a
// record names, and the mouse messages the shell reports about that icon.
class TrayShell {
public:
    enum Command { kAdd = 0, kDelete = 2 };
    // Mouse messages the shell reports, as the platform numbers them.
    enum MouseMessage {
        kMouseMove = 512,
        kLeftDown = 513,
        kLeftUp = 514,
        kLeftDoubleClick = 515,
        kRightDown = 516,
        kRightUp = 517,
        kRightDoubleClick = 518,
        kMiddleDown = 519,
        kMiddleUp = 520,
    };

    virtual ~TrayShell() = default;
    // `icon` is the picture whose handle the record carries. The result tells whether
    // the shell took the command; the control does not look at it.
    virtual bool NotifyIcon(Command command, const NotifyIconRecord& record, const QIcon& icon) = 0;
    // Where the shell's mouse messages go.
    void SetReceiver(std::function<void(int mouseMessage)> receiver) { receiver_ = std::move(receiver); }

protected:
    void Report(int mouseMessage)
    {
        if (receiver_)
            receiver_(mouseMessage);
    }

private:
    std::function<void(int)> receiver_;
};

} // namespace ovantis::tray
