#include "PrivateDesktop.h"
#include "platform/MemoryTuning.h"

#include <QApplication>

#include <gtest/gtest.h>

// Widget tests draw off screen unless a display was chosen on purpose.
int main(int argc, char** argv)
{
    const ovantis::test::PrivateDesktop desktop;
    ovantis::KeepFreedMemoryForReuse();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
