/*
 * Runs every registered Google Test with a PrivateDesktop, the memory setting and a
 * QCoreApplication in place.
 */
#include "PrivateDesktop.h"
#include "platform/MemoryTuning.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const ovantis::test::PrivateDesktop desktop;
    ovantis::KeepFreedMemoryForReuse();
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
