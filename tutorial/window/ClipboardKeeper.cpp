#include "ClipboardKeeper.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryFile>
#include <QTimer>
#include <QWindow>

namespace ovantis::tutorial {
namespace {

constexpr int kFirstTimeMilliseconds = 300;

} // namespace

QMimeData* MimeDataOf(const ClipboardContents& contents)
{
    auto* data = new QMimeData;
    for (const auto& [format, bytes] : contents)
        data->setData(format, bytes);
    return data;
}

bool StartClipboardKeeper(const ClipboardContents& contents)
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/ovantis-clipboard-XXXXXX"));
    if (!file.open())
        return false;
    QDataStream stream(&file);
    stream << quint32(contents.size());
    for (const auto& [format, bytes] : contents)
        stream << format << bytes;
    file.close();
    // The keeper outlives us: it must not write into whatever our output goes to (a pipe
    // whose reader is gone would end it).
    QProcess keeper;
    keeper.setProgram(QCoreApplication::applicationFilePath());
    keeper.setArguments({QLatin1String(kKeepClipboardArgument), file.fileName()});
    keeper.setStandardInputFile(QProcess::nullDevice());
    keeper.setStandardOutputFile(QProcess::nullDevice());
    keeper.setStandardErrorFile(QProcess::nullDevice());
    if (stream.status() != QDataStream::Ok || !keeper.startDetached())
        return false;
    file.setAutoRemove(false); // the keeper deletes it once read
    return true;
}

int KeepClipboard(const QString& fileName)
{
    ClipboardContents contents;
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly)) {
        QDataStream stream(&file);
        quint32 count = 0;
        stream >> count;
        for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
            QString format;
            QByteArray bytes;
            stream >> format >> bytes;
            if (stream.status() == QDataStream::Ok)
                contents.emplace_back(format, bytes);
        }
    }
    QFile::remove(fileName);
    if (contents.empty())
        return 1;
    // A selection is owned as of a time the X server gave us: a property written on a window
    // of our own brings one, and the clipboard is taken once it has arrived.
    QWindow clock;
    clock.create();
    clock.setTitle(QStringLiteral("clipboard"));
    QClipboard* clipboard = QGuiApplication::clipboard();
    QTimer::singleShot(kFirstTimeMilliseconds, clipboard, [clipboard, contents] {
        clipboard->setMimeData(MimeDataOf(contents));
        QObject::connect(clipboard, &QClipboard::changed, clipboard, [clipboard](QClipboard::Mode mode) {
            if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard())
                QCoreApplication::quit();
        });
        if (!clipboard->ownsClipboard())
            QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}

} // namespace ovantis::tutorial
