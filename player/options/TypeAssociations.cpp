/*
 * Links the player's file types to a freedesktop desktop: it maps each extension to a MIME type,
 * reads who opens that type through a cached DesktopDefaults, and writes the user's side of the
 * association. Apply is the main path. It merges the choices per MIME type and writes the player's
 * desktop entry and a MIME package for unknown extensions. It then edits the Default Applications
 * group of each user mimeapps.list and drops the player's icons from types leaving it.
 * InstallTypeIcon marks each PNG it writes, so IsPlayersTypeIcon and ForgetPlayer remove only the
 * player's own icons. ForgetPlayer undoes all of this for one program folder.
 */
#include "TypeAssociations.h"

#include "platform/DesktopDefaults.h"
#include "platform/DesktopEntryFile.h"
#include "platform/MimeAppsList.h"
#include "numbers/Numbers.h"
#include "profile/Profile.h"
#include "profile/SettingKeys.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <map>

namespace ovantis {
namespace {

// The mimeapps.list group that holds each MIME type's preferred desktop entries.
const QString kDefaults = QStringLiteral("Default Applications");
const QString kPacketType = QStringLiteral("application/x-ovantis-packet");
const QString kGroupType = QStringLiteral("application/x-ovantis-group");
// Extensions that the shared MIME database does not know get a type of their own, named
// apart from the packet and group types.
const QString kAddedTypePrefix = QStringLiteral("application/x-ovantis-ext-");
// Pixel size of the installed type icons and of the hicolor folder they go in.
constexpr int kIconSize = 48;
// An external tool gets up to ten seconds to finish, and its result is not checked.
constexpr int kToolMilliseconds = 10000;

QString ConfigHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString DataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString IconName(const QString& mimeType)
{
    // Icon themes name MIME icons with '-' for '/', so "application/x-ovantis-packet" becomes
    // "application-x-ovantis-packet".
    return QString(mimeType).replace(u'/', u'-');
}

// The largest picture that an icon file holds.
QImage LargestImage(const QString& iconFile)
{
    QImageReader reader(iconFile);
    QImage largest;
    // Readers that cannot count their images report 0 or less, so at least one image is always
    // read.
    const int count = std::max(1, reader.imageCount());
    for (int i = 0; i < count; ++i) {
        // Stops at the first image the reader cannot reach; areas are compared in 64 bits, and a
        // file with no readable image gives a null QImage.
        if (i > 0 && !reader.jumpToImage(i))
            break;
        const QImage image = reader.read();
        if (!image.isNull() && qint64(image.width()) * image.height() > qint64(largest.width()) * largest.height())
            largest = image;
    }
    return largest;
}

// Whether `owner` names desktop entries ("vlc.desktop;"), as a default application must; a
// class name remembered on another system ("WMP11.AssocFile.MP3") names none here.
bool IsDesktopEntryList(const QString& owner)
{
    // Empty parts are skipped, but an empty or all-separator string yields no entries and is
    // rejected.
    const QStringList entries = owner.split(u';', Qt::SkipEmptyParts);
    return !entries.isEmpty() && std::all_of(entries.begin(), entries.end(), [](const QString& entry) {
        const QString id = entry.trimmed();
        // Rejects ids that carry a path separator or an '=', so only bare desktop file ids pass.
        return id.endsWith(QLatin1String(".desktop")) && !id.contains(u'/') && !id.contains(u'=');
    });
}

// Removes `folder` and then its parents up to `last` (included) while they are empty.
void RemoveEmptyFolders(QString folder, const QString& last)
{
    const QString end = QDir::cleanPath(last);
    // Stops at the first folder that is outside `last` (a plain text prefix test), not empty or
    // not removable, or once `last` itself is gone; with `last` equal to `folder`, only that one
    // folder is tried.
    for (folder = QDir::cleanPath(folder); folder.startsWith(end) && QDir().rmdir(folder) && folder != end;)
        folder = QFileInfo(folder).absolutePath();
}

void RunTool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    // Waits only if the program started, so a missing tool is passed over.
    if (tool.waitForStarted())
        tool.waitForFinished(kToolMilliseconds);
}

} // namespace

TypeAssociations::TypeAssociations(QString programFolder)
    : programFolder_(std::move(programFolder))
{
}

bool TypeAssociations::IsPlainExtension(const QString& extension)
{
    // MIME type names and icon names are ASCII.
    return !extension.isEmpty() && extension.size() <= 32 && std::all_of(extension.begin(), extension.end(), [](QChar c) {
               return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'
                      || c == u'+' || c == u'-';
           });
}

QString TypeAssociations::MimeTypeOf(const QString& extension)
{
    if (!IsPlainExtension(extension))
        return {};
    const QString lower = extension.toLower();
    // The suite's two extensions map to their own types in any letter case.
    if (lower == u"ovl")
        return kPacketType;
    if (lower == u"ovg")
        return kGroupType;
    const QMimeDatabase database;
    // Asks the database about the made-up file name "x.<extension>" and takes the first real
    // match, skipping the default type given to unknown names.
    for (const QMimeType& type : database.mimeTypesForFileName(QStringLiteral("x.") + extension))
        if (type.isValid() && !type.isDefault())
            return type.name();
    // Example: an unknown "ABC" gives "application/x-ovantis-ext-abc"; InstallMimePackage
    // registers such types.
    return kAddedTypePrefix + lower;
}

QString TypeAssociations::Owner(const QString& extension) const
{
    const QString mimeType = MimeTypeOf(extension);
    if (mimeType.isEmpty())
        return {};
    // The defaults are read once and kept until ForgetDefaults or Apply resets them, so the Owner
    // calls of one Load share one reading.
    if (!defaults_)
        defaults_ = std::make_shared<DesktopDefaults>();
    const QString entry = defaults_->DefaultFor(mimeType);
    // The trailing ';' gives the "entry;" form that IsPlayer and IsDesktopEntryList split.
    return entry.isEmpty() ? QString() : entry + u';';
}

void TypeAssociations::ForgetDefaults()
{
    defaults_.reset();
}

bool TypeAssociations::IsPlayer(const QString& owner)
{
    // Only the first entry counts, so a list with the player second is not the player's.
    return owner.section(u';', 0, 0).trimmed() == QLatin1String(kPlayerEntry);
}

void TypeAssociations::Apply(const std::vector<Choice>& choices)
{
    // Several lines may name one MIME type ("mp3" and "MP3"): the player wins it when any
    // of them goes to it, otherwise the first line's owner gets it back.
    QStringList mimeTypes;
    // byType keeps the first choice per type, with its extension, giveBack and change; later lines
    // can only turn toPlayer on. mimeTypes keeps first-seen order, because the map sorts by name.
    std::map<QString, Choice> byType;
    for (const Choice& choice : choices) {
        const QString mimeType = MimeTypeOf(choice.extension);
        if (mimeType.isEmpty())
            continue;
        auto [place, added] = byType.try_emplace(mimeType, choice);
        if (added)
            mimeTypes << mimeType;
        else if (choice.toPlayer)
            place->second.toPlayer = true;
    }
    QStringList playerExtensions;
    QStringList addedExtensions;
    for (const QString& mimeType : mimeTypes) {
        const Choice& choice = byType[mimeType];
        if (!choice.toPlayer)
            continue;
        playerExtensions << choice.extension;
        // Added types are listed in lower case to match the lower-case names MimeTypeOf builds for
        // them.
        if (IsAddedType(mimeType))
            addedExtensions << choice.extension.toLower();
    }
    // The player's entry comes first: no type may name an entry that is not there.
    const QByteArray entry = PlayerDesktopEntry(programFolder_ + QStringLiteral("xdg/org.ovantis.ovplayer.desktop.in"),
                                                programFolder_ + QStringLiteral("ovplayer"), PlayerMimeTypes(playerExtensions));
    // An unchanged entry counts as written. An unreadable template or a failed write leaves
    // entryWritten false; then no MIME package is installed and no type is given to the player
    // below.
    const bool entryWritten = !entry.isEmpty() && WriteFileIfChanged(UserDesktopEntry(), entry) != FileWrite::Failed;
    if (entryWritten)
        InstallMimePackage(addedExtensions);

    std::vector<std::unique_ptr<MimeAppsList>> lists;
    // Every user list is loaded before any edit, so each is saved once at the end.
    for (const QString& path : DesktopDefaults::UserMimeAppsLists()) {
        lists.push_back(std::make_unique<MimeAppsList>(path));
        lists.back()->Load();
    }
    const QString player = QLatin1String(kPlayerEntry);
    for (const QString& mimeType : mimeTypes) {
        const Choice& choice = byType[mimeType];
        // Unchanged types are left as the lists have them, and types bound for the player wait
        // until its entry exists.
        if (!choice.change || (choice.toPlayer && !entryWritten))
            continue;
        const QStringList names = DesktopDefaults::NamesOf(mimeType);
        // A remembered owner that is not a desktop entry list gives back nothing; otherwise only
        // its first entry is restored.
        const QString giveBack = IsDesktopEntryList(choice.giveBack) ? choice.giveBack.section(u';', 0, 0).trimmed() : QString();
        for (std::size_t i = 0; i < lists.size(); ++i) {
            MimeAppsList& list = *lists[i];
            const std::optional<QStringList> named = list.Entries(kDefaults, names);
            // The common list of the user's always gets the player; the others only where
            // they name the type, since the desktop would otherwise not look there.
            if (!named && (i > 0 || !choice.toPlayer))
                continue;
            QStringList entries = named.value_or(QStringList());
            // The player is first removed from anywhere in the list, so it never appears twice.
            entries.removeAll(player);
            if (choice.toPlayer) {
                entries.prepend(player);
            } else {
                // named is set here, because a type leaving the player was skipped above wherever
                // the list does not name it; a list that never held the player is left untouched.
                if (!named->contains(player))
                    continue;
                // The owner is moved first only if the list already holds it; none is ever added.
                if (entries.removeAll(giveBack) > 0)
                    entries.prepend(giveBack);
            }
            list.SetEntries(kDefaults, names, entries);
        }
        // The player's icon goes for each type taken back, whether or not any list named the
        // player.
        if (!choice.toPlayer)
            RemovePlayersTypeIcon(choice.extension);
    }
    for (const auto& list : lists)
        list->Save();
    // Owner must reread the lists just saved.
    defaults_.reset();
}

void TypeAssociations::ForgetPlayer(const QString& settingsFile)
{
    // The owners remembered for the listed types, by MIME type.
    std::map<QString, QString> remembered;
    {
        const ProfileReader settings(settingsFile);
        QStringList extensions{QStringLiteral("ovl"), QStringLiteral("ovg")};
        // Extensions are laid out as Load lays them out, ovl and ovg first, so owner key i belongs
        // to extensions[i].
        extensions << MediaTypes(settings, StrictInteger16(settings.Get(settings::kTypeCount.section, settings::kTypeCount.key)).value_or(0));
        for (qsizetype i = 0; i < extensions.size(); ++i) {
            const QString owner = settings.Get(settings::kTypes, settings::TypeOwnerKey(i));
            // Each of the type's names maps to the remembered owner's first entry; with
            // try_emplace, the first line naming a type wins.
            if (const QString type = MimeTypeOf(extensions[i]); !type.isEmpty() && IsDesktopEntryList(owner))
                for (const QString& name : DesktopDefaults::NamesOf(type))
                    remembered.try_emplace(name, owner.section(u';', 0, 0).trimmed());
        }
    }
    const QString player = QLatin1String(kPlayerEntry);
    for (const QString& path : DesktopDefaults::UserMimeAppsLists()) {
        MimeAppsList list(path);
        // A list that cannot be loaded is skipped and not saved.
        if (!list.Load())
            continue;
        for (const QString& key : list.Keys(kDefaults)) {
            // Only defaults that contain the player are rewritten, and the remembered owner is
            // moved first only when that list already holds it.
            QStringList entries = list.Entries(kDefaults, {key}).value_or(QStringList());
            if (!entries.contains(player))
                continue;
            entries.removeAll(player);
            if (const auto owner = remembered.find(key); owner != remembered.end() && entries.removeAll(owner->second) > 0)
                entries.prepend(owner->second);
            list.SetEntries(kDefaults, {key}, entries);
        }
        list.Save();
    }
    QDirIterator icons(DataHome() + QStringLiteral("/icons/hicolor"), {QStringLiteral("*.png")}, QDir::Files,
                       QDirIterator::Subdirectories);
    // Only PNGs under a mimetypes folder that carry the player's mark are deleted; emptied folders
    // are then removed up to the data folder.
    while (icons.hasNext())
        if (const QString icon = icons.next(); icon.contains(QLatin1String("/mimetypes/")) && IsPlayersTypeIcon(icon)
                                               && QFile::remove(icon))
            RemoveEmptyFolders(QFileInfo(icon).absolutePath(), DataHome());
    // The entries that start this program folder's player.
    const QByteArray program = (programFolder_ + QStringLiteral("ovplayer")).toUtf8();
    // Each entry is deleted only when it names this program folder's ovplayer, so a player of
    // another folder keeps its entries; files of 1 MiB or more are not read.
    for (const QString& entry : {UserDesktopEntry(), AutostartEntry(),
                                 DataHome() + QStringLiteral("/applications/ovplayer-play-clips.desktop")}) {
        QFile file(entry);
        if (file.open(QIODevice::ReadOnly) && file.size() < (1 << 20)) {
            const QByteArray text = file.readAll();
            file.close();
            // The searched lines match the TryExec and Exec lines that SetAutostart writes; after
            // a removal, only the entry's own folder is removed, and only when empty.
            if ((text.contains("TryExec=" + DesktopString(QString::fromUtf8(program)).toUtf8() + '\n')
                 || text.contains("Exec=" + QuotedForExec(QString::fromUtf8(program)).toUtf8() + ' '))
                && QFile::remove(entry))
                RemoveEmptyFolders(QFileInfo(entry).absolutePath(), QFileInfo(entry).absolutePath());
        }
    }
    // The MIME package goes only when no desktop entry remains to list its types, and the database
    // is rebuilt after.
    if (QFile::exists(UserMimePackage()) && !QFile::exists(UserDesktopEntry())) {
        QFile::remove(UserMimePackage());
        RunTool(QStringLiteral("update-mime-database"), {DataHome() + QStringLiteral("/mime")});
    }
}

bool TypeAssociations::IsAddedType(const QString& mimeType)
{
    return mimeType.startsWith(kAddedTypePrefix);
}

QStringList TypeAssociations::PlayerMimeTypes(const QStringList& extensions)
{
    // Packet and group types always lead; extensions that are not plain or that repeat a type are
    // skipped.
    QStringList types{kPacketType, kGroupType};
    for (const QString& extension : extensions)
        if (const QString type = MimeTypeOf(extension); !type.isEmpty() && !types.contains(type))
            types << type;
    return types;
}

QByteArray TypeAssociations::PlayerDesktopEntry(const QString& templateFile, const QString& program,
                                                const QStringList& mimeTypes)
{
    QFile file(templateFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString entry = QString::fromUtf8(file.readAll());
    entry.replace(QStringLiteral("@EXEC@"), QuotedForExec(program));
    entry.replace(QStringLiteral("@TRY_EXEC@"), DesktopString(program));
    // The list ends with ';' as desktop entry lists do; a placeholder missing from the template is
    // simply not replaced.
    entry.replace(QStringLiteral("@MIME_TYPES@"), mimeTypes.join(u';') + u';');
    return entry.toUtf8();
}

void TypeAssociations::InstallMimePackage(const QStringList& unknownExtensions) const
{
    QFile packageFile(programFolder_ + QStringLiteral("xdg/ovantis.xml"));
    if (!packageFile.open(QIODevice::ReadOnly))
        return;
    QString package = QString::fromUtf8(packageFile.readAll());
    // New types go just before the last closing tag; a package without one is not installed.
    const qsizetype end = package.lastIndexOf(QStringLiteral("</mime-info>"));
    if (end < 0)
        return;
    QString added;
    for (const QString& extension : unknownExtensions) // plain names: nothing to escape
        added += QStringLiteral("  <mime-type type=\"%1%2\">\n    <comment>%3 file</comment>\n"
                                "    <glob pattern=\"*.%2\"/>\n  </mime-type>\n")
                     .arg(kAddedTypePrefix, extension, extension.toUpper());
    package.insert(end, added);
    // Example: "abc" adds type application/x-ovantis-ext-abc with comment "ABC file" and glob
    // "*.abc". The database is rebuilt only when the file's content changed.
    if (WriteFileIfChanged(UserMimePackage(), package.toUtf8()) == FileWrite::Written)
        RunTool(QStringLiteral("update-mime-database"), {DataHome() + QStringLiteral("/mime")});
}

void TypeAssociations::InstallTypeIcon(const QString& extension, const QString& iconFile)
{
    const QString mimeType = MimeTypeOf(extension);
    if (mimeType.isEmpty())
        return;
    // The largest picture of the .ico is scaled to fit 48 by 48, keeping its aspect ratio.
    const QImage icon = LargestImage(iconFile);
    if (icon.isNull())
        return;
    const QString target = UserTypeIcon(extension);
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return;
    QImage scaled = icon.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // This text mark is what IsPlayersTypeIcon looks for before an icon is deleted.
    scaled.setText(QLatin1String(kIconMarkKey), QLatin1String(kIconMark));
    QByteArray png;
    QBuffer buffer(&png);
    // The PNG is built in memory, and the file is written only when it differs.
    if (buffer.open(QIODevice::WriteOnly) && scaled.save(&buffer, "PNG"))
        WriteFileIfChanged(target, png);
}

bool TypeAssociations::IsPlayersTypeIcon(const QString& file)
{
    QImageReader reader(file);
    // A missing or unmarked file carries no such text and does not count as the player's.
    return reader.text(QLatin1String(kIconMarkKey)) == QLatin1String(kIconMark);
}

void TypeAssociations::RemovePlayersTypeIcon(const QString& extension)
{
    const QString icon = UserTypeIcon(extension);
    if (IsPlayersTypeIcon(icon))
        QFile::remove(icon);
}

void TypeAssociations::SetAutostart(bool on)
{
    if (!on) {
        // Switching off only deletes the entry, which may already be absent.
        QFile::remove(AutostartEntry());
        return;
    }
    // Every session start passes /auto; the Exec and TryExec lines use the quoting that
    // ForgetPlayer searches for.
    WriteFileIfChanged(AutostartEntry(),
                       QStringLiteral("[Desktop Entry]\nType=Application\nName=Ovantis\nExec=%1 /auto\nTryExec=%2\n"
                                      "Icon=org.ovantis.ovplayer\nTerminal=false\nNoDisplay=true\n")
                           .arg(QuotedForExec(programFolder_ + QStringLiteral("ovplayer")),
                                DesktopString(programFolder_ + QStringLiteral("ovplayer")))
                           .toUtf8());
}

QString TypeAssociations::UserDesktopEntry()
{
    return DataHome() + QStringLiteral("/applications/") + QLatin1String(kPlayerEntry);
}

QString TypeAssociations::AutostartEntry()
{
    return ConfigHome() + QStringLiteral("/autostart/ovplayer.desktop");
}

QString TypeAssociations::UserMimePackage()
{
    return DataHome() + QStringLiteral("/mime/packages/ovantis.xml");
}

QString TypeAssociations::UserTypeIcon(const QString& extension)
{
    // Example: "ovl" gives <data
    // home>/icons/hicolor/48x48/mimetypes/application-x-ovantis-packet.png.
    return DataHome() + QStringLiteral("/icons/hicolor/%1x%1/mimetypes/").arg(kIconSize) + IconName(MimeTypeOf(extension))
           + QStringLiteral(".png");
}

} // namespace ovantis
