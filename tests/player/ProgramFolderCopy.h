#pragma once

#include <QString>
#include <QTemporaryDir>

namespace ovantis::test {

// A copy of the built program folder (the player, its control libraries, its desktop entry
// template and MIME package) in a temporary folder, with English chosen and an empty
// hand-over queue, so a test runs the real player with settings of its own.
class ProgramFolderCopy {
public:
    ProgramFolderCopy();
    QString Path(const QString& name) const { return folder_.filePath(name); }
    QString Folder() const { return folder_.path() + "/"; }
    QString Settings() const { return Path("ovplayer.ini"); }
    bool IsComplete() const;

private:
    QTemporaryDir folder_;
};

} // namespace ovantis::test
