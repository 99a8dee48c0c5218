#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace ovantis {

// The volume slider's 0..100 as the playback component's hundredths of a decibel:
// x = (100 − v) / 5, volume = −x³ (v 100 is full volume 0, v 0 is −8000).
double VolumeForSlider(int sliderValue);
// The slider position for a stored [save] volume; nothing for text that is no number.
std::optional<int> SliderForSavedVolume(const QString& stored);
// The balance slider's 0..100 as hundredths of a decibel: ⌊(v − 50)³ / 13⌋.
int BalanceForSlider(int sliderValue);

} // namespace ovantis
