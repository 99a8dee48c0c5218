#include "TypeAssociations.h"

#include "platform/DesktopEntryFile.h"
#include "profile/Profile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMimeDatabase>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace ovantis {
namespace {

constexpr auto kDefaults = u"Default Applications";
const QString kPacketType = QStringLiteral("application/x-ovantis-packet");
const QString kGroupType = QStringLiteral("application/x-ovantis-group");
const QString kOwnTypePrefix = QStringLiteral("application/x-ovantis-");
constexpr int kIconSize = 48;
constexpr int kToolMilliseconds = 30000;

QString ConfigHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString DataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// The mimeapps.list files in the order the desktop consults them: the configuration
// folders, then the data folders' "applications", each first in the current desktop's
// own variant.
QStringList MimeAppsLists()
{
    QStringList prefixes;
    for (const QString& desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
        prefixes << desktop.toLower() + u'-';
    prefixes << QString();
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << data + QStringLiteral("/applications");
    QStringList lists;
    for (const QString& folder : folders)
        for (const QString& prefix : prefixes)
            lists << folder + u'/' + prefix + QStringLiteral("mimeapps.list");
    return lists;
}

QString IconName(const QString& mimeType)
{
    return QString(mimeType).replace(u'/', u'-');
}

// The largest picture that an icon file holds.
QImage LargestImage(const QString& iconFile)
{
    QImageReader reader(iconFile);
    QImage largest;
    const int count = std::max(1, reader.imageCount());
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToImage(i))
            break;
        const QImage image = reader.read();
        if (!image.isNull() && qint64(image.width()) * image.height() > qint64(largest.width()) * largest.height())
            largest = image;
    }
    return largest;
}

void RunTool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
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
    return !extension.isEmpty() && extension.size() <= 32 && std::all_of(extension.begin(), extension.end(), [](QChar c) {
               return c.isLetterOrNumber() || c == u'_' || c == u'+' || c == u'-';
           });
}

QString TypeAssociations::MimeTypeOf(const QString& extension)
{
    if (!IsPlainExtension(extension))
        return {};
    const QString lower = extension.toLower();
    if (lower == u"ovl")
        return kPacketType;
    if (lower == u"ovg")
        return kGroupType;
    const QMimeDatabase database;
    for (const QMimeType& type : database.mimeTypesForFileName(QStringLiteral("x.") + extension))
        if (type.isValid() && !type.isDefault())
            return type.name();
    return kOwnTypePrefix + lower;
}

QString TypeAssociations::Owner(const QString& extension) const
{
    const QString mimeType = MimeTypeOf(extension);
    if (mimeType.isEmpty())
        return {};
    for (const QString& list : MimeAppsLists()) {
        const QString owner = GetProfileString(kDefaults, mimeType, list);
        if (!owner.isEmpty())
            return owner;
    }
    return {};
}

bool TypeAssociations::IsPlayer(const QString& owner)
{
    return owner.section(u';', 0, 0).trimmed() == QLatin1String(kPlayerEntry);
}

void TypeAssociations::Apply(const std::vector<Choice>& choices)
{
    QStringList playerTypes{kPacketType, kGroupType};
    QStringList unknownExtensions;
    bool anyToPlayer = false;
    QDir().mkpath(ConfigHome());
    {
        ProfileBatch mimeApps(UserMimeApps());
        for (const Choice& choice : choices) {
            const QString mimeType = MimeTypeOf(choice.extension);
            if (mimeType.isEmpty())
                continue;
            if (!choice.toPlayer) {
                // An empty answer is only written over a default of the user's own: a
                // type without one has nothing to give back.
                if (!choice.giveBack.isEmpty() || !GetProfileString(kDefaults, mimeType, UserMimeApps()).isEmpty())
                    mimeApps.Put(kDefaults, mimeType, choice.giveBack);
                continue;
            }
            anyToPlayer = true;
            mimeApps.Put(kDefaults, mimeType, QLatin1String(kPlayerEntry) + u';');
            if (!playerTypes.contains(mimeType))
                playerTypes << mimeType;
            if (mimeType.startsWith(kOwnTypePrefix) && mimeType != kPacketType && mimeType != kGroupType)
                unknownExtensions << choice.extension.toLower();
        }
    }
    if (!anyToPlayer)
        return;
    if (const QByteArray entry = PlayerDesktopEntry(playerTypes); !entry.isEmpty())
        WriteFileIfChanged(UserDesktopEntry(), entry);
    InstallMimePackage(unknownExtensions);
}

QByteArray TypeAssociations::PlayerDesktopEntry(const QStringList& mimeTypes) const
{
    QFile templateFile(programFolder_ + QStringLiteral("xdg/org.ovantis.ovplayer.desktop.in"));
    if (!templateFile.open(QIODevice::ReadOnly))
        return {};
    QString entry = QString::fromUtf8(templateFile.readAll());
    entry.replace(QStringLiteral("@EXEC@"), QuotedForExec(programFolder_ + QStringLiteral("ovplayer")));
    entry.replace(QStringLiteral("@MIME_TYPES@"), mimeTypes.join(u';') + u';');
    return entry.toUtf8();
}

void TypeAssociations::InstallMimePackage(const QStringList& unknownExtensions) const
{
    QFile packageFile(programFolder_ + QStringLiteral("xdg/ovantis.xml"));
    if (!packageFile.open(QIODevice::ReadOnly))
        return;
    QString package = QString::fromUtf8(packageFile.readAll());
    const qsizetype end = package.lastIndexOf(QStringLiteral("</mime-info>"));
    if (end < 0)
        return;
    QString added;
    for (const QString& extension : unknownExtensions) // plain names: nothing to escape
        added += QStringLiteral("  <mime-type type=\"%1%2\">\n    <comment>%3 file</comment>\n"
                                "    <glob pattern=\"*.%2\"/>\n  </mime-type>\n")
                     .arg(kOwnTypePrefix, extension, extension.toUpper());
    package.insert(end, added);
    if (WriteFileIfChanged(UserMimePackage(), package.toUtf8()) == FileWrite::Written)
        RunTool(QStringLiteral("update-mime-database"), {DataHome() + QStringLiteral("/mime")});
}

void TypeAssociations::InstallTypeIcon(const QString& extension, const QString& iconFile)
{
    const QString mimeType = MimeTypeOf(extension);
    if (mimeType.isEmpty())
        return;
    const QImage icon = LargestImage(iconFile);
    if (icon.isNull())
        return;
    const QString target = UserTypeIcon(extension);
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return;
    QSaveFile file(target);
    if (file.open(QIODevice::WriteOnly)
        && icon.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(&file, "PNG"))
        file.commit();
}

void TypeAssociations::SetAutostart(bool on)
{
    if (!on) {
        QFile::remove(AutostartEntry());
        return;
    }
    WriteFileIfChanged(AutostartEntry(),
                       QStringLiteral("[Desktop Entry]\nType=Application\nName=Ovantis\nExec=%1 /auto\n"
                                      "Icon=org.ovantis.ovplayer\nTerminal=false\nNoDisplay=true\n")
                           .arg(QuotedForExec(programFolder_ + QStringLiteral("ovplayer")))
                           .toUtf8());
}

QString TypeAssociations::UserMimeApps()
{
    return ConfigHome() + QStringLiteral("/mimeapps.list");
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
    return DataHome() + QStringLiteral("/icons/hicolor/%1x%1/mimetypes/").arg(kIconSize) + IconName(MimeTypeOf(extension))
           + QStringLiteral(".png");
}

} // namespace ovantis
