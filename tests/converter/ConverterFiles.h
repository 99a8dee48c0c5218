#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ovantis::test {

// A fresh folder for a converter test, with helpers to put bytes into files and read them.
class ConverterFolder {
public:
    QString Path(const QString& name) const { return folder_.filePath(name); }
    QString Folder() const { return folder_.path() + u'/'; }

    QString Write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = Path(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(bytes);
        return path;
    }

    QByteArray Read(const QString& name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    bool Exists(const QString& name) const { return QFileInfo::exists(Path(name)); }

private:
    QTemporaryDir folder_;
};

// A packet file's bytes with the clips "path{}title" in the key order the editor writes.
inline QByteArray PacketBytes(const QStringList& clips)
{
    QByteArray bytes = "[main]\r\nfiles=" + QByteArray::number(clips.size()) + "\r\n";
    for (int i = 0; i < clips.size(); ++i) {
        const QStringList parts = clips[i].split(QStringLiteral("{}"));
        bytes += QStringLiteral("[file%1]\r\npath=%2\r\ntext=%3\r\n").arg(i + 1).arg(parts[0], parts.value(1)).toUtf8();
    }
    return bytes;
}

} // namespace ovantis::test
