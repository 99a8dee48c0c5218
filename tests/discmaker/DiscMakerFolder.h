#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace ovantis::test {

// A copy of the built disc maker in a program folder of its own, with the files that disc
// layouts receive (the launcher and the autorun files from the build, an installer
// package unless the folder is to be as a fresh build leaves it) and a chosen language.
class DiscMakerFolder {
public:
    explicit DiscMakerFolder(int uiLanguage = 1, bool withInstaller = true);
    QString Path(const QString& name) const { return folder_.filePath(name); }
    bool IsComplete() const;

    struct Result {
        int exitCode = -1;
        QString out;
        QString errors;
    };
    // Runs the disc maker with `arguments` and waits for it to end.
    Result Run(const QStringList& arguments) const;

private:
    QTemporaryDir folder_;
};

} // namespace ovantis::test
