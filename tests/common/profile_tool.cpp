// Writes into profile files from its own process, for the store's concurrency tests:
//   profile_tool keys FILE SECTION COUNT   writes COUNT keys k0 … into [SECTION], one write each
//   profile_tool saves FILE                saves two large contents in turn until killed
#include "profile/Profile.h"
#include "profile/ProfileStore.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>

using namespace ovantis;

namespace {

void SaveForever(const QString& file)
{
    for (int round = 0;; ++round) {
        // Few keys with long values: most of a save's time goes into writing the file.
        const QString value = QString(round % 2 ? 'b' : 'a').repeated(4096);
        ProfileBatch batch(file, ProfileBatch::Start::Empty);
        for (int i = 0; i < 1000; ++i)
            batch.Put(QStringLiteral("s%1").arg(i / 10), QStringLiteral("k%1").arg(i), value);
        batch.Commit();
        if (round == 0)
            std::fputs("saving\n", stdout), std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() == 5 && arguments[1] == "keys") {
        const int count = arguments[4].toInt();
        for (int i = 0; i < count; ++i)
            PutProfileString(arguments[3], QStringLiteral("k%1").arg(i), QString::number(i), arguments[2]);
        return 0;
    }
    if (arguments.size() == 3 && arguments[1] == "saves") {
        SaveForever(arguments[2]);
        return 0;
    }
    std::fputs("usage: profile_tool keys FILE SECTION COUNT | saves FILE\n", stderr);
    return 2;
}
