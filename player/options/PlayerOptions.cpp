#include "profile/AtomicFile.h"
#include "PlayerOptions.h"

#include "numbers/Numbers.h"
#include "profile/Profile.h"
#include "profile/SettingKeys.h"
#include "profile/ProfileStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ovantis {

// Entries follow the Switch enum's order, because ReadSwitches and Ok pair kOptionSwitches[i] with
// switch i and with the window's array index; each key comes from SwitchKey, so it matches
// kSwitchKeys.
const std::array<OptionSwitch, kSwitchCount> kOptionSwitches{{
    {SwitchKey(Switch::AutoStart), "Auto start playing after opening files.", "Автоматически начинать играть после открытия", 0, 720, 240, 4935, 255},
    {SwitchKey(Switch::GoToNextClip), "Auto go to next clip", "Автоматически начинать играть следующий клип", 0, 720, 600, 4935, 255},
    {SwitchKey(Switch::GoToNextPacket), "Auto go to next packet", "Автоматически начинать играть следующий пакет", 0, 720, 960, 4935, 255},
    {SwitchKey(Switch::CloseAfterPlaying), "Auto close program after playing files which was open from explorer",
     "Автоматически закрывать программу после воспроизведения файлов, открытых из проводника", 1, 720, 960, 4935, 375},
    {SwitchKey(Switch::Replay), "Auto replay clips", "Автоповтор", 1, 720, 240, 4935, 255},
    {SwitchKey(Switch::TrayIcon), "Show icon in system tray", "Показывать иконку в system tray", 1, 720, 600, 4935, 255},
    {SwitchKey(Switch::StayOpen), "Do not close program (work faster, but need more memory)",
     "Не закрывать программу (работает быстрее, но расходует память)", 0, 720, 1320, 4935, 375},
    {SwitchKey(Switch::ReadAhead), "Copy file to hard disk from drive a when opening ", "Использовать предварительное чтение с дисковода A", 1,
     720, 1440, 4935, 375},
    {SwitchKey(Switch::StartWithSession), "Start program with windows", "Запускать программу при запуске системы", 0, 960, 1680, 4575, 375},
}};

namespace {

constexpr int kMostTypes = 32767; // what [types] num can count

// 16 << 20 is 16,777,216 bytes; a larger source is refused before anything is read.
constexpr qint64 kLargestIcon = 16 << 20;

// Copies `source` over `target` in one replacement, so a failed copy leaves the old icon.
bool ReplaceFile(const QString& source, const QString& target)
{
    QFile input(source);
    // An unreadable or oversized source returns false with the target untouched; callers ignore
    // the result, so the previous icon simply stays.
    if (!input.open(QIODevice::ReadOnly) || input.size() > kLargestIcon)
        return false;
    // mkpath's result is not checked; the write below alone decides the return value.
    QDir().mkpath(QFileInfo(target).absolutePath());
    return ReplaceFileContents(target, input.readAll());
}

} // namespace

PlayerOptions::PlayerOptions(QString settingsFile, QString programFolder, QString iconFolder, TypeAssociations& desktop)
    : settingsFile_(std::move(settingsFile))
    , programFolder_(std::move(programFolder))
    , iconFolder_(std::move(iconFolder))
    , desktop_(desktop)
{
}

std::array<bool, kSwitchCount> PlayerOptions::ReadSwitches() const
{
    const ProfileReader settings(settingsFile_);
    std::array<bool, kSwitchCount> switches{};
    for (std::size_t i = 0; i < kOptionSwitches.size(); ++i) // on as the player reads it: "1" only
        switches[i] = settings.Get(settings::kOptions, kOptionSwitches[i].key) == u"1";
    return switches;
}

void PlayerOptions::Load()
{
    // The suite's two types come first on every load, whatever [types] holds.
    lines = {QStringLiteral("ovl"), QStringLiteral("ovg")};
    {
        const ProfileReader settings(settingsFile_);
        // A count that StrictInteger16 rejects reads as 0, leaving only the suite's two lines;
        // this reader's block ends before the owner pass opens its own reader and batch.
        lines << MediaTypes(settings, StrictInteger16(settings.Get(settings::kTypes, settings::kTypeCount.key)).value_or(0));
    }
    selected.assign(lines.size(), false);
    owners_.assign(lines.size(), Owner::Other);
    // Dropping the cached defaults makes each Owner call below see the desktop's lists as they are
    // now.
    desktop_.ForgetDefaults();
    const ProfileReader stored(settingsFile_);
    ProfileBatch settings(settingsFile_);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString owner = desktop_.Owner(lines[i]);
        // An empty owner means nothing opens the type; a list whose first entry is the player's
        // counts as Player.
        owners_[i] = owner.isEmpty() ? Owner::Nobody : TypeAssociations::IsPlayer(owner) ? Owner::Player : Owner::Other;
        // Player-owned and unowned types start ticked; another owner is stored under reg i, and
        // only when it differs from the stored value, so Ok can give the type back later.
        if (owners_[i] != Owner::Other)
            selected[i] = true;
        else if (stored.Get(settings::kTypes, settings::TypeOwnerKey(i)) != owner)
            settings.Put(settings::kTypes, settings::TypeOwnerKey(i), owner);
    }
}

QString PlayerOptions::Extension(int current) const
{
    // An index outside the list, such as -1 when nothing is current, gives "", which the callers'
    // IsPlainExtension check rejects.
    return current >= 0 && current < lines.size() ? lines[current] : QString();
}

QString PlayerOptions::IconFile(int current) const
{
    const QString extension = Extension(current);
    if (!TypeAssociations::IsPlainExtension(extension))
        return {};
    const QString name = extension + QStringLiteral(".ico");
    // The folders are joined without a separator, so both must end with one; the program folder's
    // path is returned even when no such file exists there.
    if (QFile::exists(iconFolder_ + name))
        return iconFolder_ + name;
    return programFolder_ + name;
}

void PlayerOptions::Add(const QString& text)
{
    const QString extension = text.trimmed(); // as the settings file will give it back
    // An empty entry or a list already holding kMostTypes media types adds nothing; a duplicate
    // extension is still appended as its own line.
    if (extension.isEmpty() || TypeCount() >= kMostTypes)
        return;
    lines << extension;
    selected.push_back(false);
    // Added lines count as owned by another application, so Ok hands them to the desktop only when
    // ticked.
    owners_.push_back(Owner::Other);
    ProfileBatch settings(settingsFile_);
    // Example: two suite lines plus three types become six lines, so num becomes 4, the extension
    // goes under index 3 and owner key 5 is cleared.
    settings.Put(settings::kTypes, settings::kTypeCount.key, QString::number(TypeCount()));
    settings.Put(settings::kTypes, settings::TypeExtensionKey(TypeCount() - 1), extension);
    // A new line has no owner to give back, whatever an earlier list left under its number.
    settings.Put(settings::kTypes, settings::TypeOwnerKey(lines.size() - 1), u"");
}

void PlayerOptions::RemoveSelected(int current)
{
    if (!CanRemove(current) || current >= lines.size())
        return;
    lines.removeAt(current);
    selected.erase(selected.begin() + current);
    if (current < qsizetype(owners_.size()))
        owners_.erase(owners_.begin() + current);
    // The [types] keys are rewritten after the arrays shrink, because WriteTypeList numbers them
    // from the new list.
    WriteTypeList(current);
}

void PlayerOptions::WriteTypeList(int removed) const
{
    ProfileBatch settings(settingsFile_);
    settings.Put(settings::kTypes, settings::kTypeCount.key, QString::number(TypeCount()));
    // Extension keys are rewritten from index 0, so every type after the removed one moves up one
    // key.
    for (int i = 2; i < lines.size(); ++i)
        settings.Put(settings::kTypes, settings::TypeExtensionKey(i - 2), lines[i]);
    // The remembered owners are numbered like the lines: those below the removed line
    // move up with their lines, so that each type keeps its own.
    for (int i = removed; i < lines.size(); ++i)
        settings.Put(settings::kTypes, settings::TypeOwnerKey(i),
                     GetProfileString(settings::kTypes, settings::TypeOwnerKey(i + 1), settingsFile_));
    settings.Put(settings::kTypes, settings::TypeOwnerKey(lines.size()), u"");
}

void PlayerOptions::SelectIcon(int current, const QString& chosenFile)
{
    const QString extension = Extension(current);
    if (!TypeAssociations::IsPlainExtension(extension))
        return;
    const QString target = iconFolder_ + extension + QStringLiteral(".ico");
    // The copy is skipped when the picker was cancelled or chose the icon folder's own file, which
    // would otherwise be copied over itself.
    if (!chosenFile.isEmpty() && QFileInfo(chosenFile).absoluteFilePath() != QFileInfo(target).absoluteFilePath())
        ReplaceFile(chosenFile, target);
    // The desktop icon is reinstalled even after a cancel, from whichever file IconFile now
    // prefers.
    desktop_.InstallTypeIcon(extension, IconFile(current));
}

void PlayerOptions::DefaultIcon(int current)
{
    const QString extension = Extension(current);
    if (!TypeAssociations::IsPlainExtension(extension))
        return;
    const QString name = extension + QStringLiteral(".ico");
    // Copies the program folder's shipped icon over the user's copy, which IconFile then finds
    // first.
    ReplaceFile(programFolder_ + QStringLiteral("icons/") + name, iconFolder_ + name);
    desktop_.InstallTypeIcon(extension, IconFile(current));
}

void PlayerOptions::Ok(const std::array<bool, kSwitchCount>& switches)
{
    {
        // The switches' batch ends in its own scope before the file is read back; ws below comes
        // from that reread, not from `switches`.
        ProfileBatch settings(settingsFile_);
        for (std::size_t i = 0; i < kOptionSwitches.size(); ++i)
            settings.Put(settings::kOptions, kOptionSwitches[i].key, switches[i] ? u"1" : u"0");
    }
    const ProfileReader settings(settingsFile_);
    std::vector<TypeAssociations::Choice> choices;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Lines past the size of selected or owners_ count as unticked and owned by another
        // application.
        const bool toPlayer = i < qsizetype(selected.size()) && selected[i];
        const Owner owner = i < qsizetype(owners_.size()) ? owners_[i] : Owner::Other;
        // Only what the user changed, and the types that nothing opened, go to the desktop.
        const bool change = toPlayer ? owner != Owner::Player : owner != Owner::Other;
        // Cases: ticked and already Player gives no change; ticked and Nobody or Other changes;
        // unticked and Player or Nobody changes and gives back reg i; unticked and Other stays.
        // Unchanged lines still go into choices, so their types stay in the player's desktop
        // entry.
        if (toPlayer && change)
            desktop_.InstallTypeIcon(lines[i], IconFile(int(i)));
        choices.push_back(
            {lines[i], toPlayer, toPlayer ? QString() : settings.Get(settings::kTypes, settings::TypeOwnerKey(i)), change});
    }
    desktop_.Apply(choices);
    desktop_.SetAutostart(settings.Get(settings::kOptions, SwitchKey(Switch::StartWithSession)) == u"1");
}

} // namespace ovantis
