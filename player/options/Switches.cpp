#include "Switches.h"

#include "profile/IniDocument.h"
#include "profile/Profile.h"
#include "profile/SettingKeys.h"
#include "profile/ProfileStore.h"

#include <QHash>

#include <mutex>

namespace ovantis {

Switches ReadSwitches(const QString& settingsFile)
{
    struct Known {
        IniSnapshot state;
        Switches switches;
    };
    static std::mutex lock;
    static QHash<QString, Known> known;

    // The store hands out the same parsed state for as long as the file is unchanged.
    IniSnapshot state = ReadProfileFile(settingsFile);
    std::lock_guard guard(lock);
    Known& entry = known[settingsFile];
    if (entry.state && entry.state == state)
        return entry.switches;
    for (std::size_t i = 0; i < kSwitchCount; ++i)
        entry.switches.on_[i] = ProfileValue(state->Value(settings::kOptions, kSwitchKeys[i])) == u"1";
    entry.state = std::move(state);
    return entry.switches;
}

} // namespace ovantis
