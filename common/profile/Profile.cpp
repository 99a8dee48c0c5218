/*
 * Reads get a parsed snapshot from ReadProfileFile and pass the value they look up through
 * ProfileValue, which applies the length and NUL cuts. Writes go straight to WriteProfileValue.
 * ProfileReader keeps one snapshot, so all its Gets see the same state of the file. The settings
 * helpers wrap these with SettingKey section and key pairs and the settings path.
 */
#include "Profile.h"
#include "SettingKeys.h"

#include "IniDocument.h"
#include "IniText.h"
#include "ProfileStore.h"
#include "numbers/Numbers.h"
#include "paths/Paths.h"
#include "playlist/NumberedName.h"
#include "SettingsLocation.h"

#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace ovantis {
QString ProfileValue(const std::optional<QStringView>& stored, const QString& defaultValue)
{
    // A value that is present but empty also gives the default, so it cannot override a non-empty
    // default.
    if (!stored || stored->isEmpty())
        return defaultValue;
    QStringView value = *stored; // trimmed already
    bool cut = false;
    // For example, 3000 characters are cut to 2047. If the 2047th is the first half of a surrogate
    // pair, it is dropped too, leaving 2046 and no lone half.
    if (value.size() > kMaxProfileValueLength) {
        value = value.left(kMaxProfileValueLength);
        if (value.back().isHighSurrogate())
            value.chop(1);
        cut = true;
    }
    if (const qsizetype nul = value.indexOf(QChar(u'\0')); nul >= 0) {
        value = value.left(nul);
        cut = true;
    }
    // The text is trimmed again only after a cut, since a cut can expose blanks: "abc \0def" gives
    // "abc".
    return (cut ? TrimBlanks(value) : value).toString();
}

QString GetProfileString(QStringView section, QStringView key, const QString& file, const QString& defaultValue)
{
    return ProfileValue(ReadProfileFile(file)->Value(section, key), defaultValue);
}

QString GetProfileString(QStringView section, QStringView key, const QString& file, double defaultValue)
{
    return GetProfileString(section, key, file, NumberToText(defaultValue));
}

void PutProfileString(QStringView section, QStringView key, QStringView value, const QString& file)
{
    WriteProfileValue(file, section, key, value);
}

// The reader holds its snapshot shared, and a write copies a shared document before changing it,
// so Gets keep seeing the file as it was read.
ProfileReader::ProfileReader(const QString& file)
    : document_(ReadProfileFile(file))
{
}

QString ProfileReader::Get(QStringView section, QStringView key, const QString& defaultValue) const
{
    return ProfileValue(document_->Value(section, key), defaultValue);
}

std::pair<QString, QString> ProfileReader::GetTwo(QStringView section, QStringView key, QStringView otherKey) const
{
    const auto [value, otherValue] = document_->Values(section, key, otherKey);
    return {ProfileValue(value, {}), ProfileValue(otherValue, {})};
}

QString SettingsFolder()
{
    // Chosen once per process: every part of a program keeps to the same settings.
    return ProcessSettingsFolder().folder;
}

QString SettingsPath()
{
    return SettingsFolder() + QStringLiteral("ovplayer.ini");
}

std::int16_t ReadUiLanguage(const QString& settingsFile)
{
    // The number is truncated toward zero before the range check, so "1.9" gives 1.
    const double language = std::trunc(LenientNumber(GetSetting(settings::kLanguage, settingsFile)));
    if (language < INT16_MIN || language > INT16_MAX)
        return 0;
    return std::int16_t(language);
}

QStringList MediaTypes(const ProfileReader& settings, int count)
{
    QStringList types;
    // A negative count reserves nothing and the loop never runs.
    types.reserve(std::max(0, count));
    for (int i = 0; i < count; ++i)
        types << settings.Get(settings::kTypes, settings::TypeExtensionKey(i));
    return types;
}

QString MediaTypesPattern(const ProfileReader& settings, int count)
{
    const QStringList types = MediaTypes(settings, count);
    // An empty list gives an empty pattern rather than "*.". For example, {"mid", "wav"} gives
    // "*.mid;*.wav".
    return types.isEmpty() ? QString() : QStringLiteral("*.") + types.join(QStringLiteral(";*."));
}

QString GetSetting(SettingKey key, const QString& file, const QString& defaultValue)
{
    return GetProfileString(key.section, key.key, file, defaultValue);
}

void PutSetting(SettingKey key, QStringView value, const QString& file)
{
    PutProfileString(key.section, key.key, value, file);
}

} // namespace ovantis
