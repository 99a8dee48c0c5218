#pragma once

#include <QString>

#include <cstdint>

namespace ovantis::tray {

// The record the control hands to the notification area, in the shell's first, 88-byte
// form: one icon of one window, the message its mouse actions come back as, and a tip
// field of 64 characters.
struct NotifyIconRecord {
    static constexpr std::uint32_t kSize = 88;
    static constexpr int kTipLength = 64;
    static constexpr std::uint32_t kMessageValid = 1, kIconValid = 2, kTipValid = 4;
    static constexpr std::uint32_t kMouseMoveMessage = 512;

    std::uint32_t size = kSize;
    quintptr window = 0;
    std::uint32_t identifier = 0;
    std::uint32_t flags = 0;
    std::uint32_t callbackMessage = 0;
    qint64 icon = 0;
    // Exactly kTipLength characters; all zero characters in a delete record.
    QString tip = QString(kTipLength, QChar(0));

    // The text the shell shows: the tip up to its first zero character.
    QString ShownTip() const;

    friend bool operator==(const NotifyIconRecord&, const NotifyIconRecord&) = default;
};

// The record of an add: message, icon and tip valid; the tip is the text and one zero
// character, cut to 64 characters, the rest filled with spaces.
NotifyIconRecord RecordToAdd(quintptr window, qint64 icon, const QString& tipText);
// The record of a delete: only size, window and identifier.
NotifyIconRecord RecordToDelete(quintptr window);

} // namespace ovantis::tray
