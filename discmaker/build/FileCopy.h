#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

namespace ovantis::disc {

// Copies the regular file `source` (a symbolic link to one is followed: it is a source) into
// the new file `name` of the open folder `folder`, which must not exist yet: it is created
// exclusively, so nothing is written through an entry that was there. The copy gets the
// source's permissions plus reading and writing for its owner. `copied` hears of every
// piece of bytes as it arrives, and the copy ends early once `stopped` says so. A source that
// is no regular file (a pipe, a device) is not opened. A copy that cannot be completed (no
// source, a read or write error, a full file system, stopped) is removed again; whether the
// whole file arrived.
bool CopyIntoNewFile(const QString& source, int folder, const QByteArray& name,
                     const std::function<void(std::uintmax_t bytes)>& copied,
                     const std::function<bool()>& stopped = {});

} // namespace ovantis::disc
