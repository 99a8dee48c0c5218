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
    QString text1, text2, text3; // packet file, title, picture
    bool updating = false;

    void ClickFile(const QString& folder, const QString& name);
    void EditText1(const QString& text);
    void EditText2(const QString& text);
    void EditText3(const QString& text);
    void ClickLine(int row);
    void AddAll(const QString& folder, const QStringList& names);
    bool LoadGroup(const QString& file);
    bool SaveGroup(const QString& file) const;

private:
    QString Line() const;
    void Rewrite();
};

} // namespace ovantis
