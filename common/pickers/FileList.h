#pragma once

#include <QListWidget>

namespace ovantis {

// The file list beside a folder tree: the files of one folder that match a pattern
// ("*.ovl;*.ovg"), sorted by name.
class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    QString Pattern() const { return pattern_; }
    void SetPattern(const QString& pattern);
    QString Path() const { return path_; }
    // Lists the folder's files; a folder that cannot be read leaves the list as it was.
    bool SetPath(const QString& folder);
    // The listed names, in list order.
    QStringList Names() const;
    // The folder with a separator at its end.
    QString FolderWithSeparator() const;

private:
    QString pattern_;
    QString path_;
};

} // namespace ovantis
