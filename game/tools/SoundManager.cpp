// SoundManager.cpp -- one-shot effects over one source, by slot.
#include "game/tools/SoundManager.h"

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Json.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "game/Balance.h"

void SoundManager::awake() {
    for (int i = 1; i <= 40; ++i) arrAudio_[size_t(i)] = sounds[size_t(i - 1)];
    Balance::soundManager = this;
}

void SoundManager::onDestroy() {
    if (Balance::soundManager == this) Balance::soundManager = nullptr;
}

void SoundManager::playSlot(int slot) {
    if (slot < 1 || slot > 40) return;
    const std::string& clip = arrAudio_[size_t(slot)];
    if (clip.empty() || !engine::services().audio) return;
    lastSlot_ = slot;
    engine::audio().play(clip);
}

void SoundManager::setSound(int slot) {
    if (!Balance::onSound) return;
    // The second skin's clips lie 20 slots higher: slot 1 becomes 21, filled from sounds[20].
    playSlot(Balance::numSkin == 2 ? slot + 20 : slot);
}

void SoundManager::setSoundStop(int slot) {
    if (!Balance::onSound) return;
    stopSound();
    setSound(slot);
}

void SoundManager::setClick() {
    if (!Balance::onSound) return;
    playSlot(1);
}

void SoundManager::stopSound() {
    if (engine::services().audio) engine::audio().stopAll();
}

void SoundManager::reportState(engine::Json& state) const { state["lastSlot"] = lastSlot_; }

SoundManager& SoundManager::addClicks(engine::Scene& scene) {
    SoundManager& sound = scene.createObject("SoundManager").addComponent<SoundManager>();
    sound.sounds[0] = "skin1_click";
    sound.sounds[20] = "skin2_click";
    for (auto& o : scene.objects())
        for (auto* b : o->getComponents<engine::Button>()) {
            if (!b->onClick) continue;
            // Balance::soundManager, not this player: the scene may outlive it at shutdown.
            b->onClick = [action = std::move(b->onClick)] {
                if (Balance::soundManager) Balance::soundManager->setClick();
                action();
            };
        }
    return sound;
}
