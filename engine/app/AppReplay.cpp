// AppReplay.cpp -- a replay: a recorded script's input played into an input state of its own, which
// the game reads in place of the devices' until it stops.
#include "engine/Engine.h"
#include "engine/app/AppImpl.h"
#include "engine/app/ScriptInput.h"

namespace engine {

void App::startReplay(Script script) {
    Impl& m = *impl_;
    m.replayInput = std::make_unique<Input>();
    m.replay = std::move(script);
    m.replayStart = m.clock.unscaledTime();
    m.replayEnded = false;
    m.replayTapsToRelease.clear();
    services().input = m.replayInput.get();
}

void App::stopReplay() {
    Impl& m = *impl_;
    m.replay.reset();
    m.replayInput.reset();
    m.replayEnded = false;
    m.replayTapsToRelease.clear();
    services().input = &m.input;
}

bool App::replaying() const { return impl_->replay.has_value(); }
bool App::replayEnded() const { return impl_->replayEnded; }
Input& App::outsideInput() { return impl_->input; }

// A replay's input lines, fed as runScriptCommands feeds a script's; its edges last one step.
void App::Impl::runReplayCommands() {
    if (!replay || !replayInput) return;
    replayInput->beginFrame();
    for (auto& [id, pos] : replayTapsToRelease) replayInput->touchEvent(Touch::Phase::Ended, id, pos);
    replayTapsToRelease.clear();
    for (auto& c : replay->due(clock.unscaledTime() - replayStart + kScriptTimeTolerance)) {
        if (c.kind == ScriptCommand::Kind::Quit) {
            replayEnded = true;
            break;
        }
        if (feedScriptInput(*replayInput, c)) continue;
        if (c.kind == ScriptCommand::Kind::Tap) {
            replayInput->touchEvent(Touch::Phase::Began, kTapTouchId, {c.x, c.y});
            replayTapsToRelease.push_back({kTapTouchId, {c.x, c.y}});
        }
    }
    if (replay->finished()) replayEnded = true;
}

}  // namespace engine
