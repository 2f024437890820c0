// VibratorWrapper.h -- the device's vibrator. On the desktop the first game controller's rumble
// stands for it. The game offers it but calls it nowhere.
#pragma once
#include <cstdint>

class VibratorWrapper {
public:
    static bool HasVibrator();
    // `time` in milliseconds; nothing without a vibrator or for a duration of 0 or less.
    static void Vibrate(int64_t time);
};
