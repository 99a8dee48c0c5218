#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace ovantis {

class IniDocument;

// The longest value a read returns; longer values are cut.
inline constexpr qsizetype kMaxProfileValueLength = 2047;

// The value of [section] key in `file`: blanks around it removed, cut at 2047 characters
// (and at a NUL character), and `defaultValue` when the key is missing or empty.
QString GetProfileString(QStringView section, QStringView key, const QString& file, const QString& defaultValue = {});
QString GetProfileString(QStringView section, QStringView key, const QString& file, double defaultValue);

// A stored value (trimmed) as the reads above return it: cut at 2047 characters and at a
// NUL character, `defaultValue` when missing or empty.
QString ProfileValue(const std::optional<QStringView>& stored, const QString& defaultValue = {});

// Writes `value` under [section] key of `file`, creating the file on the first write.
// Failures are not reported, as the suite's callers expect; WriteProfileValue tells.
void PutProfileString(QStringView section, QStringView key, QStringView value, const QString& file);

// The same reads from one parsed state of a file, for loaders that read many keys.
class ProfileReader {
public:
    explicit ProfileReader(const QString& file);
    QString Get(QStringView section, QStringView key, const QString& defaultValue = {}) const;
    // Two keys of one section, with "" as their default.
    std::pair<QString, QString> GetTwo(QStringView section, QStringView key, QStringView otherKey) const;

private:
    std::shared_ptr<const IniDocument> document_;
};

// The first `count` media types that [types] file0, file1 … name: "mid", "wav", … (no
// limit on `count` is applied here; callers bound it).
QStringList MediaTypes(const ProfileReader& settings, int count);

// Their file pattern: "*.mid;*.wav;…".
QString MediaTypesPattern(const ProfileReader& settings, int count);

// The folder of the settings file and the editors' temporary files, ending in '/': the
// program folder when it is writable, else the user's $XDG_CONFIG_HOME/ovantis/, seeded
// with the program folder's ovplayer.ini (ChooseSettingsFolder).
QString SettingsFolder();

// SettingsFolder() followed by "ovplayer.ini".
QString SettingsPath();

// [main] language of the settings file: 1 English, 2 Russian, 0 not chosen (the lenient
// number, truncated; a value beyond 16 bits counts as not chosen).
std::int16_t ReadUiLanguage(const QString& settingsFile = SettingsPath());

} // namespace ovantis
