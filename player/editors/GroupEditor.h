#pragma once

#include "EditorList.h"

#include <QString>
#include <QStringList>

namespace ovantis {

// The group editor's logic without its window: entries "path{}title{}picture", the
// three boxes and the updating flag that keeps a selected line from being rewritten
// while it is copied into them.
class GroupEditor {
public:
    EditorList entries;
    QString packetPath, title, picture; // packet file, title, picture
    bool updating = false;

    // These return false when the list is full and the new line was refused.
    bool ClickFile(const QString& folder, const QString& name);
    bool EditPacketPath(const QString& text);
    bool EditTitle(const QString& text);
    bool EditPicture(const QString& text);
    void ClickLine(int row);
    // How many files did not fit.
    int AddAll(const QString& folder, const QStringList& names);
    bool LoadGroup(const QString& file);
    bool SaveGroup(const QString& file) const;

private:
    QString Line() const;
    bool Rewrite();
};

} // namespace ovantis
