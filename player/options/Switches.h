#pragma once

#include <QString>

#include <array>
#include <cstddef>

namespace ovantis {

// The player's on/off options of [options], in the order the options window writes them.
enum class Switch {
    AutoStart,         // as: play what was opened
    GoToNextClip,      // agnc
    GoToNextPacket,    // agnp
    CloseAfterPlaying, // acp: files opened from the desktop
    Replay,            // ar
    TrayIcon,          // si
    StayOpen,          // nc: Close hides the program
    ReadAhead,         // r
    StartWithSession,  // ws
};

inline constexpr std::size_t kSwitchCount = 9;

// The one table of their keys.
inline constexpr std::array<const char16_t*, kSwitchCount> kSwitchKeys{
    u"as", u"agnc", u"agnp", u"acp", u"ar", u"si", u"nc", u"r", u"ws",
};

constexpr const char16_t* SwitchKey(Switch which) { return kSwitchKeys[std::size_t(which)]; }

// The switches as one state of the settings file holds them: on only when a switch reads
// "1", so a missing one is off.
class Switches {
public:
    bool operator()(Switch which) const { return on_[std::size_t(which)]; }

private:
    friend Switches ReadSwitches(const QString& settingsFile);
    std::array<bool, kSwitchCount> on_{};
};

// The switches of `settingsFile` now: read again only when the file has changed since the
// last read of it.
Switches ReadSwitches(const QString& settingsFile);

} // namespace ovantis
