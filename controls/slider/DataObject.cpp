/*
 * Answers the host's format queries and data requests from the drag's MIME data, reporting nothing
 * once that data is gone.
 */
#include "DataObject.h"

#include <QUrl>

namespace ovantis::slider {

bool DataObject::GetFormat(int format) const
{
    if (!data_)
        return false;
    switch (format) {
    case vbCFText: return data_->hasText();
    case vbCFFiles: return !Files().isEmpty();
    case vbCFBitmap:
    case vbCFDIB: return data_->hasImage();
    default: return false;
    }
}

QVariant DataObject::GetData(int format) const
{
    if (!GetFormat(format))
        return {};
    switch (format) {
    case vbCFText: return data_->text();
    case vbCFFiles: return Files();
    // Only the two image formats get here, since GetFormat already refused the rest.
    default: return data_->imageData();
    }
}

QStringList DataObject::Files() const
{
    QStringList files;
    // Non-local URLs are dropped, so a drag of web links reports no files.
    if (data_)
        for (const QUrl& url : data_->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
    return files;
}

} // namespace ovantis::slider
