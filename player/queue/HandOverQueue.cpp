/*
 * Writes and drains the [ftl] queue, each as one batch. QueueCommandLine appends one entry at num
 * + 1 after waiting for the flag. TakeQueuedCommandLines reads entries 1 … num, then resets num
 * and wr.
 */
#include "HandOverQueue.h"

#include "numbers/Numbers.h"
#include "profile/Profile.h"
#include "profile/ProfileStore.h"
#include "profile/SettingKeys.h"

#include <QElapsedTimer>
#include <QThread>

#include <cmath>

namespace ovantis {
namespace {

bool FlagIsFree(const QString& settingsFile)
{
    const QString flag = GetSetting(settings::kQueueBeingWritten, settingsFile);
    // Any value other than empty or "0" means another instance holds the flag.
    return flag.isEmpty() || flag == QLatin1String("0");
}

int QueuedCount(const ProfileReader& settings)
{
    const double count = LenientNumber(settings.Get(settings::kQueue, settings::kQueueCount.key));
    // NaN, infinite, zero and negative counts read as 0. Larger counts are capped at 1e6 and
    // truncated, so a count of 2.7 gives 2.
    return std::isfinite(count) && count > 0 ? int(std::min(count, 1e6)) : 0;
}

} // namespace

bool QueueCommandLine(const QString& settingsFile, const QString& commandLine, std::chrono::milliseconds staleFlagAfter)
{
    if (commandLine.isEmpty() || commandLine.compare(QLatin1String("/auto"), Qt::CaseInsensitive) == 0)
        return false;
    QElapsedTimer waited;
    waited.start();
    // The flag is polled every 5 ms. Once the wait runs out, the loop ends with the flag still set
    // and the entry is written anyway.
    while (!FlagIsFree(settingsFile) && waited.elapsed() < staleFlagAfter.count())
        QThread::msleep(5);

    ProfileBatch batch(settingsFile);
    batch.Put(settings::kQueue, settings::kQueueBeingWritten.key, u"1");
    // The count is read after the batch exists, so it is taken within the same step. With num "2",
    // the line goes under "3" and num becomes "3".
    const int number = QueuedCount(ProfileReader(settingsFile)) + 1;
    batch.Put(settings::kQueue, settings::kQueueCount.key, QString::number(number));
    batch.Put(settings::kQueue, settings::QueuedLineKey(number), commandLine);
    batch.Put(settings::kQueue, settings::kQueueBeingWritten.key, u"0");
    return batch.Commit();
}

bool QueueHasEntries(const QString& settingsFile)
{
    // A missing num reads as "0". The text is compared, not parsed.
    return GetSetting(settings::kQueueCount, settingsFile, QStringLiteral("0")) != QLatin1String("0");
}

QStringList TakeQueuedCommandLines(const QString& settingsFile)
{
    ProfileBatch batch(settingsFile);
    const ProfileReader settings(settingsFile);
    QStringList entries;
    const int count = QueuedCount(settings);
    for (int k = 1; k <= count; ++k)
        entries << settings.Get(settings::kQueue, settings::QueuedLineKey(k));
    // The entry keys stay in place; num "0" makes the next queued line write over "1" first.
    batch.Put(settings::kQueue, settings::kQueueCount.key, u"0");
    batch.Put(settings::kQueue, settings::kQueueBeingWritten.key, u"0");
    batch.Commit();
    return entries;
}

} // namespace ovantis
