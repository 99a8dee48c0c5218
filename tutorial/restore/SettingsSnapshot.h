#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace ovantis::tutorial {

// The settings file's bytes as they stand now, put back in one replacement under the
// settings store's lock, so that keys a lesson's programs wrote go and changed ones get
// their values back.
class SettingsSnapshot {
public:
    static SettingsSnapshot Take(const QString& settingsFile);
    void PutBack() const;
    // Whether the file holds exactly the recorded bytes.
    bool IsCurrent() const;

private:
    QString file_;
    std::optional<QByteArray> bytes_; // nothing: there was no file
    bool readable_ = true;
};

} // namespace ovantis::tutorial
