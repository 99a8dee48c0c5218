#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace ovantis {

class DesktopDefaults;

// The desktop's side of the player's file types, kept where freedesktop desktops look
// for it: which application opens a type (the default of its MIME type in the user's
// mimeapps.list), the player's desktop entry, the MIME types of packets, groups and of
// extensions the shared MIME database does not know, each type's icon in the user's icon
// theme, and the start with the session (an autostart entry). The user's XDG folders are
// taken from the environment, so a test can point them elsewhere. Every change ignores
// failures: what cannot be written stays as it was.
class TypeAssociations {
public:
    // The desktop entry that stands for the player.
    static constexpr const char* kPlayerEntry = "org.ovantis.ovplayer.desktop";
    // The text that marks the type icons that the player made, under this key.
    static constexpr const char* kIconMarkKey = "Software";
    static constexpr const char* kIconMark = "ovplayer type icon";

    explicit TypeAssociations(QString programFolder);

    // Extensions that may name files and MIME types: letters, digits, '_', '+' and '-'.
    static bool IsPlainExtension(const QString& extension);

    // The MIME type of files ending in ".extension"; "" for an extension that is not plain.
    static QString MimeTypeOf(const QString& extension);

    // What the desktop opens the type's MIME type with ("vlc.desktop;"), as xdg-mime and
    // GIO resolve it (DesktopDefaults); "" when nothing opens it.
    QString Owner(const QString& extension) const;

    // Whether `owner` (an Owner() value) starts with the player's desktop entry.
    static bool IsPlayer(const QString& owner);

    // Whether `mimeType` is one made for an extension the shared MIME database lacks.
    static bool IsAddedType(const QString& mimeType);

    // The MIME types of packets and groups and of `extensions`, each once.
    static QStringList PlayerMimeTypes(const QStringList& extensions);
    // The player's desktop entry from the program folder's template: `program` started
    // with the file, for `mimeTypes`; empty when the template cannot be read.
    static QByteArray PlayerDesktopEntry(const QString& templateFile, const QString& program, const QStringList& mimeTypes);

    struct Choice {
        QString extension;
        bool toPlayer = false; // the player opens the type
        QString giveBack;      // otherwise the owner that comes first again when the user's
                               // list names it ("" for none; one that names no desktop
                               // entry counts as none)
        bool change = true;    // whether the type's default is to be set; otherwise the
                               // type only counts for the player's desktop entry
    };
    // Writes the player's desktop entry and the MIME package that the types given to the
    // player need, then edits the user's mimeapps.list (and each desktop's own list of the
    // user's that names the type): a type given to the player gets its entry first with
    // the others kept after it; a type taken from it loses only the player's entry (and
    // the player's icon for it). Nothing is taken over from the system's lists.
    void Apply(const std::vector<Choice>& choices);

    // Takes back what the player of this program folder wrote for the user: its entry in
    // every default of the user's lists (the owner that `settingsFile` remembers for a
    // type coming first again where the list names it), the type icons it made, its
    // desktop entry, MIME package, autostart and folder entries.
    void ForgetPlayer(const QString& settingsFile);

    // Owner() reads the desktop's lists once; this makes it read them again.
    void ForgetDefaults();

    // Whether `file` is a type icon that the player made (InstallTypeIcon marks them).
    static bool IsPlayersTypeIcon(const QString& file);
    // Removes the type's icon from the user's theme when the player made it.
    static void RemovePlayersTypeIcon(const QString& extension);

    // Shows `iconFile` (an .ico) as the type's icon in the user's icon theme; a file that
    // cannot be read changes nothing.
    void InstallTypeIcon(const QString& extension, const QString& iconFile);

    // Starts the player in the background with the session, or no longer.
    void SetAutostart(bool on);

    // Where the user's files go, for tests and callers that show them.
    static QString UserDesktopEntry();
    static QString AutostartEntry();
    static QString UserMimePackage();
    static QString UserTypeIcon(const QString& extension);

private:
    void InstallMimePackage(const QStringList& unknownExtensions) const;

    QString programFolder_;
    mutable std::shared_ptr<DesktopDefaults> defaults_;
};

} // namespace ovantis
