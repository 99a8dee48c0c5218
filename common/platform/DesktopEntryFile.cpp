#include "profile/AtomicFile.h"
#include "DesktopEntryFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace ovantis {

QString QuotedForExec(const QString& path)
{
    // Only a path with a reserved character is quoted: some readers of the key (xdg-mime)
    // take its first word as it stands.
    static const QString reserved = QStringLiteral(" \t\n\r\"'\\><~|&;$*?#()`");
    QString word = path;
    if (std::any_of(path.begin(), path.end(), [](QChar c) { return reserved.contains(c); })) {
        for (const char* special : {"\\", "\"", "`", "$"})
            word.replace(QLatin1String(special), QLatin1String("\\") + QLatin1String(special));
        word = u'"' + word + u'"';
    }
    // The key's value is a string, whose own escapes are undone before the quoting's (so
    // a line break cannot end the key), and a literal percent sign is doubled so that it
    // is no field code.
    return word.replace(u'\\', QLatin1String("\\\\"))
        .replace(u'\n', QLatin1String("\\n"))
        .replace(u'\r', QLatin1String("\\r"))
        .replace(u'\t', QLatin1String("\\t"))
        .replace(u'%', QLatin1String("%%"));
}

QString DesktopString(const QString& text)
{
    QString value = text;
    value.replace(u'\\', QLatin1String("\\\\"))
        .replace(u'\n', QLatin1String("\\n"))
        .replace(u'\r', QLatin1String("\\r"))
        .replace(u'\t', QLatin1String("\\t"));
    if (value.startsWith(u' '))
        value.replace(0, 1, QLatin1String("\\s"));
    return value;
}

QString UserMimeAppsList()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/mimeapps.list");
}

FileWrite WriteFileIfChanged(const QString& path, const QByteArray& text)
{
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == text)
        return FileWrite::Unchanged;
    existing.close();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return FileWrite::Failed;
    return ReplaceFileContents(path, text) ? FileWrite::Written : FileWrite::Failed;
}

} // namespace ovantis
