#include "DocumentCheck.h"

#include <QFile>

namespace ovantis {

bool MayBeProfileDocument(const QString& file)
{
    QFile document(file);
    if (!document.exists())
        return true;
    if (document.size() > kMaxDocumentSize)
        return false;
    if (!document.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return true; // unreadable: the profile read finds no keys
    char block[4096];
    const qint64 got = document.read(block, sizeof block);
    return got <= 0 || !QByteArrayView(block, got).contains('\0');
}

} // namespace ovantis
