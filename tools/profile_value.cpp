// Sets one key of a settings file through the suite's own store, for the install and
// package scripts: profile_value FILE SECTION KEY VALUE.
#include "profile/ProfileStore.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: profile_value FILE SECTION KEY VALUE\n");
        return 2;
    }
    const auto text = [](const char* argument) { return QString::fromLocal8Bit(argument); };
    return ovantis::WriteProfileValue(text(argv[1]), text(argv[2]), text(argv[3]), text(argv[4])) ? 0 : 1;
}
