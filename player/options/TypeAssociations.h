#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace ovantis {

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

    explicit TypeAssociations(QString programFolder);

    // Extensions that may name files and MIME types: letters, digits, '_', '+' and '-'.
    static bool IsPlainExtension(const QString& extension);

    // The MIME type of files ending in ".extension"; "" for an extension that is not plain.
    static QString MimeTypeOf(const QString& extension);

    // The default application list of the type's MIME type, as the first mimeapps.list
    // that names one gives it ("vlc.desktop;"); "" when no list names one.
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
        bool toPlayer = false; // make the player the type's default application
        QString giveBack;      // otherwise the owner the type returns to ("" for none; an
                               // owner that names no desktop entry counts as none)
    };
    // Writes the player's desktop entry and the MIME package that the types given to the
    // player need, then sets the default application of every type in one change of the
    // user's mimeapps.list (a type taken from the player loses the player's icon for it).
    void Apply(const std::vector<Choice>& choices);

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
};

} // namespace ovantis
