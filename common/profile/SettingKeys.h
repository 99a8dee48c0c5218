#pragma once

#include <QString>
#include <QStringView>

namespace ovantis {

// One value of the settings file (ovplayer.ini): [section] key.
struct SettingKey {
    QStringView section;
    QStringView key;
};

// The settings file's sections and keys, spelt here and nowhere else. A misspelt name is
// then a compile error, not a value that silently reads as empty.
namespace settings {

inline constexpr QStringView kMain = u"main";
inline constexpr QStringView kSave = u"save";
inline constexpr QStringView kOptions = u"options";
inline constexpr QStringView kTypes = u"types";
inline constexpr QStringView kAddIns = u"add-ins";
inline constexpr QStringView kQueue = u"ftl";
inline constexpr QStringView kPaths = u"path";
// Bookmarks: the key is the clip's title, the value its position in seconds.
inline constexpr QStringView kBookmarks = u"pos";

inline constexpr SettingKey kLanguage{kMain, u"language"};
inline constexpr SettingKey kInstallerCopy{kMain, u"screxe"};
inline constexpr SettingKey kOpenFolder{kSave, u"open"};
inline constexpr SettingKey kVolume{kSave, u"volume"};
inline constexpr SettingKey kBalance{kSave, u"balance"};
inline constexpr SettingKey kTypeCount{kTypes, u"num"};
inline constexpr SettingKey kAddInCount{kAddIns, u"num"};
inline constexpr SettingKey kQueueCount{kQueue, u"num"};
inline constexpr SettingKey kQueueBeingWritten{kQueue, u"wr"};
inline constexpr SettingKey kPlayerProgram{kPaths, u"app"};

// The numbered keys: [types] file0 … (an extension) and reg0 … (who owned its files before
// the player took them); [add-ins] namee1 …, namer1 … (English and Russian menu names) and
// path1 …; [ftl] 1 … (command lines handed over).
inline QString TypeExtensionKey(int index) { return QStringLiteral("file%1").arg(index); }
inline QString TypeOwnerKey(int index) { return QStringLiteral("reg%1").arg(index); }
inline QString AddInNameKey(int number, bool english)
{
    return (english ? QStringLiteral("namee%1") : QStringLiteral("namer%1")).arg(number);
}
inline QString AddInPathKey(int number) { return QStringLiteral("path%1").arg(number); }
inline QString QueuedLineKey(int number) { return QString::number(number); }

} // namespace settings

// GetProfileString and PutProfileString for a key of the table.
QString GetSetting(SettingKey key, const QString& file, const QString& defaultValue = {});
void PutSetting(SettingKey key, QStringView value, const QString& file);

} // namespace ovantis
