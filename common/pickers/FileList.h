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
    // The listed names, in list order, each as the folder holds it (the lines show them
    // readably: a byte that is not UTF-8 as U+FFFD).
    QStringList Names() const;
    QString NameAt(int row) const;
    static QString NameOf(const QListWidgetItem* line);
    // The folder with a separator at its end.
    QString FolderWithSeparator() const;

private:
    static constexpr int kNameRole = Qt::UserRole;
    QString pattern_;
    QString path_;
};

} // namespace ovantis
