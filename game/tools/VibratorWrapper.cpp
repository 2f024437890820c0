// VibratorWrapper.cpp -- vibration through the first game controller's rumble.
#include "game/tools/VibratorWrapper.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"

bool VibratorWrapper::HasVibrator() {
    if (!engine::services().input) return false;
    return engine::input().anyPad();
}

void VibratorWrapper::Vibrate(int64_t time) {
    if (time <= 0 || !HasVibrator()) return;
    // SDL takes the duration as a 32-bit count of milliseconds.
    const int ms = time > 0x7fffffff ? 0x7fffffff : int(time);
    engine::input().rumble(1.0f, 1.0f, ms);
}
