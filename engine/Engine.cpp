// Engine.cpp -- the service table.
#include "engine/Engine.h"

#include <cassert>

#include "engine/scene/Scene.h"

namespace engine {

// One table of service pointers, null until set-up code fills it through this reference; the
// shorthands below read it afresh at each call.
Services& services() {
    static Services s;
    return s;
}

template <class T>
static T& need(T* p) {
    assert(p && "engine service used before it was set up");
    return *p;
}

Clock& clock() { return need(services().clock); }
Random& random() { return need(services().random); }
SceneManager& scenes() { return need(services().scenes); }
// Unlike its neighbours, accepts an empty slot: null means no scene manager or no current scene,
// so callers test the result.
Scene* currentScene() { return services().scenes ? services().scenes->current() : nullptr; }
// App::startReplay points this slot at the replay's own Input and stopReplay destroys that, so
// don't keep the reference across either.
Input& input() { return need(services().input); }
Audio& audio() { return need(services().audio); }
UISystem& ui() { return need(services().ui); }
SpriteLibrary& sprites() { return need(services().sprites); }
AppData& appData() { return need(services().appData); }
Resources& resources() { return need(services().resources); }
Device& device() { return need(services().device); }
Analytics& analytics() { return need(services().analytics); }
Browser& browser() { return need(services().browser); }
Http& http() { return need(services().http); }
App& app() { return need(services().app); }

}  // namespace engine
