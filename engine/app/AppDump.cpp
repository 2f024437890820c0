// AppDump.cpp -- the harness's state dump: the scene's objects with where they show, the canvases and
// texts, the sounds played and the log, with the game's own sections.
#include <algorithm>
#include <cmath>

#include "engine/app/AppImpl.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIElement.h"

namespace engine {

namespace {
// Where something shows, in window pixels [left, top, width, height]: layout tests compare them.
Json pixels(Vec2 a, Vec2 b) {
    // The two corners may come in either order: (30, 40) and (10, 90) give [10, 40, 20, 50], so
    // width and height are never negative.
    Json r = Json::array();
    r.push(std::min(a.x, b.x));
    r.push(std::min(a.y, b.y));
    r.push(std::fabs(b.x - a.x));
    r.push(std::fabs(b.y - a.y));
    return r;
}

// Inactive objects are listed too, but without a rect. An active UI element gets its canvas rect
// even when "visible" is false, because that flag looks at sprites alone.
Json dumpObject(GameObject& o, Camera* cam, const Viewport& vp, float camZ) {
    Json j = Json::object();
    j["name"] = o.name;
    j["tag"] = o.tag;
    j["active"] = o.activeInHierarchy();
    Vec3 p = o.worldPosition();
    bool visible = false;
    // An object exactly at the camera's depth still counts as visible; one with a smaller z is
    // behind it and does not. Being outside the window's edges plays no part here.
    if (o.activeInHierarchy() && p.z >= camZ)
        for (auto* sr : o.getComponents<SpriteRenderer>())
            if (sr->enabled && sr->sprite) visible = true;
    j["visible"] = visible;
    j["x"] = p.x;
    j["y"] = p.y;
    j["z"] = p.z;
    if (auto* e = o.getComponent<UIElement>(); e && o.activeInHierarchy()) {
        Rect c = e->rectInCanvas();
        j["rect"] = pixels(vp.canvasToWindow({c.x, c.y}), vp.canvasToWindow({c.x + c.w, c.y + c.h}));
    } else if (visible) {
        // The lookup finds a renderer here, since `visible` became true only by meeting one in the
        // loop above.
        Rect b = o.getComponent<SpriteRenderer>()->worldBounds();
        j["rect"] = pixels(worldToWindow(cam, vp, {b.x, b.y}), worldToWindow(cam, vp, {b.x + b.w, b.y + b.h}));
    }
    Json state = Json::object();
    for (auto& c : o.components()) c->reportState(state);
    // Objects whose components report nothing get no "state" key, so a reader must allow for its
    // absence.
    if (state.size()) j["state"] = std::move(state);
    return j;
}

Json dumpSounds(const Audio* audio) {
    Json sounds = Json::array();
    if (audio)
        for (auto& p : audio->played()) {
            Json s = Json::object();
            s["clip"] = p.clip;
            s["time"] = p.time;
            sounds.push(std::move(s));
        }
    return sounds;
}

Json dumpLog() {
    Json log = Json::array();
    for (auto& l : Log::lines()) log.push(Log::prefix(l.level) + l.text);
    return log;
}
}  // namespace

Json App::dump() const {
    Impl& m = *impl_;
    Json d = Json::object();
    d["time"] = m.clock.unscaledTime();
    d["frame"] = m.clock.frameCount();
    Scene* scene = m.scenes.current();
    d["scene"] = scene ? scene->name() : "";
    // The game writes straight into the top-level object, before the engine's sections from
    // "objects" on are assigned, so it should keep clear of those names.
    if (m.hooks) m.hooks->dumpState(d);
    Json objects = Json::array();
    Json canvases = Json::object(), texts = Json::object();
    if (scene) {
        Camera* cam = scene->mainCamera();
        Viewport vp = viewport();
        // Without a main camera the depth limit is -10: an object at z -10 can be visible, one at
        // -11 cannot.
        float camZ = cam ? cam->gameObject().worldPosition().z : -10.f;
        for (auto& o : scene->objects())
            if (!o->pendingDestroy()) objects.push(dumpObject(*o, cam, vp, camZ));
        m.ui.dump(*scene, canvases, texts);
    }
    // Assigned outside the scene check, so these keys exist, with empty values, even when no scene
    // is open.
    d["objects"] = std::move(objects);
    d["canvases"] = std::move(canvases);
    d["texts"] = std::move(texts);
    d["sounds"] = dumpSounds(m.audio.get());
    d["log"] = dumpLog();
    return d;
}

}  // namespace engine
