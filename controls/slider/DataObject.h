#pragma once

#include <QMimeData>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <cstdint>

namespace ovantis::slider {

// Effects and states of the drag-and-drop events.
enum OLEDropEffectConstants : std::int32_t {
    vbDropEffectNone = 0, vbDropEffectCopy = 1, vbDropEffectMove = 2, vbDropEffectScroll = std::int32_t(0x80000000u)
};
enum DragOverConstants : std::int16_t { vbEnter = 0, vbLeave = 1, vbOver = 2 };

// The data of a drag over the control, as its drop events hand it to the host: the
// platform's formats text, files and pictures, read from the drag's MIME data.
class DataObject {
public:
    enum ClipboardFormat { vbCFText = 1, vbCFBitmap = 2, vbCFDIB = 8, vbCFFiles = 15 };

    explicit DataObject(const QMimeData* data = nullptr) : data_(data) {}

    bool GetFormat(int format) const;
    // The text (vbCFText), the file paths (vbCFFiles) or the image (vbCFBitmap, vbCFDIB).
    QVariant GetData(int format) const;
    QStringList Files() const;
    const QMimeData* MimeData() const { return data_; }

private:
    QPointer<const QMimeData> data_;
};

} // namespace ovantis::slider
