#pragma once

#include "NotifyIconRecord.h"
#include "TrayShell.h"

#include <QIcon>
#include <QWidget>

#include <memory>
#include <optional>

class QFrame;
class QLabel;

namespace ovantis::tray {

// A small control that puts one icon with a tip into the notification area and reports
// the mouse actions on it as its events. A host sets Icon and TipText, calls Paint to show
// the icon and UnPaint to take it away; a change reaches a shown icon only through
// UnPaint and Paint again.
class TrayNote : public QWidget {
    Q_OBJECT
public:
    // The desktop's notification area unless a shell is given.
    explicit TrayNote(QWidget* parent = nullptr, std::unique_ptr<TrayShell> shell = {});
    ~TrayNote() override;

    // "Icon in tray." Nothing (no picture object) makes Paint fail; a newly placed
    // control holds an empty picture, whose handle is 0.
    const std::optional<QIcon>& Icon() const { return icon_; }
    void SetIcon(std::optional<QIcon> icon) { icon_ = std::move(icon); }
    QString TipText() const { return tipText_; }
    void SetTipText(const QString& text) { tipText_ = text; }

    // "Pain icon in tray." Shown from here on, even when the shell refuses. False (the
    // object-not-set failure) when Icon holds no picture; the shell is then not asked.
    bool Paint();
    // "Unpaint icon in tray."
    void UnPaint();

    bool Shown() const { return shown_; }
    short HeldButton() const { return heldButton_; }
    // The handle the shell's notifications are addressed to.
    quintptr NotificationWindow() const;

    // A mouse message the shell reported about the icon (512 move, 513…518 the left and
    // right button's down, up and double click; others are ignored).
    void ReceiveShellMessage(int mouseMessage);

    static constexpr int kPictureSize = 32;

signals:
    // Button: 1 left, 2 right. MouseMove's argument is the held button itself.
    void DblClick(short& Button);
    void MouseDown(short& Button);
    void MouseMove(short& Button);
    void MouseUp(short& Button);

private:
    std::unique_ptr<TrayShell> shell_;
    QFrame* notificationFrame_;
    QLabel* picture_;
    std::optional<QIcon> icon_ = QIcon();
    QString tipText_;
    bool shown_ = false;
    short heldButton_ = 0;
};

} // namespace ovantis::tray
