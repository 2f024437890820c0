// UISystem.cpp -- layout walk, hit tests, touches, focus navigation, drawing and the dump.
//
// Whenever a touch needs a hit test, the focus moves or a frame is drawn, the shown elements are laid
// out afresh into one list in drawing order, starting from the scene's list of canvases; hit tests
// walk it backwards. A step with no touch and no focus move lays out nothing. Controls are
// remembered across frames only by their serial number, checked against the scene's list of live
// controls, so a control that went away (or a scene that was loaded again at the same address) is
// never called.
#include "engine/ui/UISystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/input/Input.h"
#include "engine/render/Draw.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"

namespace engine {

namespace {

void visit(GameObject* obj, const UIFrame& parentFrame, Canvas* canvas, bool isRoot,
           std::vector<UISystem::Entry>& out) {
    if (!obj->activeSelf() || obj->pendingDestroy()) return;
    if (!isRoot)
        for (auto& c : obj->components())
            if (auto* nested = componentAs<Canvas>(c.get()); nested && (!nested->shown || !nested->enabled)) return;
    // The outermost canvas always spans the reference area, whatever its own element says.
    UIElement* e = isRoot ? nullptr : obj->getComponent<UIElement>();
    UIFrame f = e ? parentFrame.child(*e) : parentFrame;
    out.push_back({obj, e, canvas, f.canvasRect(), f.scale});
    for (auto* child : obj->children()) visit(child, f, canvas, false, out);
}

bool isGraphicTarget(const UISystem::Entry& en) {
    if (en.element && !en.element->raycastTarget) return false;
    for (auto& c : en.object->components()) {
        if (!c->enabled) continue;
        const Component* p = c.get();
        if (componentIs<UIImage>(p) || componentIs<RawImage>(p) || componentIs<Text>(p) || componentIs<Selectable>(p))
            return true;
    }
    return false;
}

// The control that a touch on this object acts on: its own or its nearest parent's in the canvas.
Selectable* owningControl(GameObject* obj, const Canvas* canvas) {
    for (GameObject* o = obj; o; o = o->parent()) {
        for (auto& c : o->components())
            if (auto* s = componentAs<Selectable>(c.get()); s && s->enabled) return s;
        if (&canvas->gameObject() == o) break;
    }
    return nullptr;
}

Rect toWindow(const Rect& r, const Viewport& v) {
    return {v.canvasLeft + r.x * v.canvasScale, v.canvasTop + r.y * v.canvasScale, r.w * v.canvasScale,
            r.h * v.canvasScale};
}

// Toggles' checkmarks are brought in line with their state.
void syncToggles(const Scene& scene) {
    for (auto* s : scene.selectables())
        if (auto* t = componentAs<Toggle>(s)) t->syncCheckmark();
}

// Whether the remembered control still lives in the scene: its pointer alone may name a new one.
bool isAlive(const Scene& scene, const Selectable* s, uint64_t serial) {
    for (auto* live : scene.selectables())
        if (live == s) return live->serial() == serial;
    return false;
}

std::string uniqueKey(std::unordered_map<std::string, int>& seen, const std::string& name) {
    int n = ++seen[name];
    return n == 1 ? name : name + "#" + std::to_string(n);
}

}  // namespace

std::vector<UISystem::Entry> UISystem::collect(const Scene& scene) {
    std::vector<Entry> out;
    std::vector<Canvas*> roots;
    collectInto(scene, out, roots);
    return out;
}

void UISystem::collectInto(const Scene& scene, std::vector<Entry>& out, std::vector<Canvas*>& roots) {
    roots.clear();
    // An object's first canvas stands for it, and only the outermost one draws.
    for (auto* c : scene.canvases())
        if (!c->gameObject().pendingDestroy() && rootCanvasOf(c->gameObject()) == c && c->visible()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    out.clear();
    for (auto* c : roots) visit(&c->gameObject(), UIFrame{}, c, true, out);
}

namespace {
// Whether collect would list the object, found by walking up from it rather than laying out.
bool shownInLayout(const GameObject& obj) {
    // Only the outermost object with a canvas can hold the root canvas that reaches this one.
    const GameObject* top = nullptr;
    for (const GameObject* o = &obj; o; o = o->parent())
        if (o->getComponent<Canvas>()) top = o;
    if (!top || top->pendingDestroy() || !top->activeSelf() || !top->getComponent<Canvas>()->visible()) return false;
    for (const GameObject* o = &obj; o != top; o = o->parent()) {
        if (!o->activeSelf() || o->pendingDestroy()) return false;
        for (auto& c : o->components())
            if (auto* nested = componentAs<Canvas>(c.get()); nested && (!nested->shown || !nested->enabled))
                return false;
    }
    return true;
}

Selectable* hitIn(const std::vector<UISystem::Entry>& entries, Vec2 pos) {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!it->rect.contains(pos) || !isGraphicTarget(*it)) continue;
        Selectable* s = owningControl(it->object, it->canvas);
        if (!s) return nullptr;  // a plain graphic covers what is below
        if (s->interactable) return s;
        // A control that is switched off lets the touch through.
    }
    return nullptr;
}

bool isCandidate(const Selectable* s) { return s && s->enabled && s->interactable && s->navigable(); }
}  // namespace

Selectable* UISystem::hitTest(const Scene& scene, Vec2 canvasPos) const { return hitIn(collect(scene), canvasPos); }

UISystem::SceneState& UISystem::state(const Scene& scene) const { return states_[&scene]; }

void UISystem::release(Held& h, Vec2 pos, bool click) {
    Selectable* s = h.target;
    s->heldBy_ = -1;
    s->over_ = false;
    s->pointerUp(pos, click);
}

// One processInput call: the layout is made only when asked for, and again after a callback ran.
struct UISystem::Step {
    Scene& scene;
    SceneState& st;
    bool dirty = true;  // the entries need laying out again
    bool calledBack = false;  // some control's callback ran

    void calledOut() { dirty = calledBack = true; }
};

namespace {
bool usable(const Selectable* s) { return s->enabled && s->interactable && shownInLayout(s->gameObject()); }
}  // namespace

void UISystem::processInput(Scene& scene, Input& input, const Viewport&) {
    Step step{scene, state(scene)};
    syncToggles(scene);
    dropLostHolds(step);
    const std::vector<Touch> touches = input.touches();
    for (const Touch& t : touches) handleTouch(step, t);
    releaseVanishedFingers(step, touches);
    // Focus. Controls made by the callbacks above count too.
    if (step.calledBack) syncToggles(scene);
    dropStaleFocus(step);
    navigate(step, input);
}

// Laid out only when a touch needs a hit test or the focus moves, into buffers kept across
// steps (callbacks that ask for a layout get their own); an idle step lays out nothing.
const std::vector<UISystem::Entry>& UISystem::layout(Step& step) {
    if (step.dirty) collectInto(step.scene, entries_, roots_);
    step.dirty = false;
    return entries_;
}

// Controls that went away are forgotten; those hidden or switched off while held are released.
void UISystem::dropLostHolds(Step& step) {
    auto& held = step.st.held;
    for (size_t i = 0; i < held.size();) {
        Held h = held[i];
        if (!isAlive(step.scene, h.target, h.serial)) {
            held.erase(held.begin() + long(i));
            continue;
        }
        if (!usable(h.target)) {
            held.erase(held.begin() + long(i));
            release(h, {}, false);
            step.calledOut();
            continue;
        }
        ++i;
    }
}

void UISystem::handleTouch(Step& step, const Touch& t) {
    auto& held = step.st.held;
    auto it = std::find_if(held.begin(), held.end(), [&](const Held& h) { return h.touchId == t.id; });
    if (it != held.end() && t.phase == Touch::Phase::Began) {
        // The same id down again: the old press ended unseen.
        Held h = *it;
        held.erase(it);
        release(h, t.position, false);
        step.calledOut();
        it = held.end();
    }
    if (it != held.end())
        followHeldTouch(step, it, t);
    else if (t.phase == Touch::Phase::Began)
        pressNewTouch(step, t);
}

void UISystem::followHeldTouch(Step& step, std::vector<Held>::iterator it, const Touch& t) {
    Held h = *it;
    if (!isAlive(step.scene, h.target, h.serial) || !usable(h.target)) return;
    bool over = hitIn(layout(step), t.position) == h.target;
    if (t.phase == Touch::Phase::Ended) {
        step.st.held.erase(it);
        release(h, t.position, over);
        step.calledOut();
    } else if (t.phase == Touch::Phase::Moved) {
        h.target->over_ = over;
        h.target->pointerMove(t.position);
        step.calledOut();
    }
}

void UISystem::pressNewTouch(Step& step, const Touch& t) {
    SceneState& st = step.st;
    // A finger on the screen means a touch user: the TV focus frame goes.
    if (st.focus && isAlive(step.scene, st.focus, st.focusSerial)) st.focus->focused_ = false;
    st.focus = nullptr;
    Selectable* s = hitIn(layout(step), t.position);
    if (!s || s->isPressed()) return;
    press(st, s, t);
    step.calledOut();
}

void UISystem::press(SceneState& st, Selectable* s, const Touch& t) {
    s->heldBy_ = t.id;
    s->over_ = true;
    st.held.push_back({t.id, s, s->serial()});
    s->pointerDown(t.position);
}

// Fingers that vanished without an end.
void UISystem::releaseVanishedFingers(Step& step, const std::vector<Touch>& touches) {
    auto& held = step.st.held;
    for (size_t i = 0; i < held.size();) {
        Held h = held[i];
        bool present = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.id == h.touchId; });
        if (present) {
            ++i;
            continue;
        }
        held.erase(held.begin() + long(i));
        if (isAlive(step.scene, h.target, h.serial)) release(h, {}, false);
        step.calledOut();
    }
}

void UISystem::dropStaleFocus(Step& step) {
    SceneState& st = step.st;
    if (!st.focus) return;
    const bool alive = isAlive(step.scene, st.focus, st.focusSerial);
    if (alive && isCandidate(st.focus) && shownInLayout(st.focus->gameObject())) return;
    if (alive) st.focus->focused_ = false;
    st.focus = nullptr;
}

void UISystem::navigate(Step& step, Input& input) {
    SceneState& st = step.st;
    const NavDirection nav = input.navPressed();
    if (st.focus && st.focus->onSideways && (nav == NavDirection::Left || nav == NavDirection::Right)) {
        st.focus->onSideways(nav == NavDirection::Left ? -1 : 1);
    } else {
        switch (nav) {
            case NavDirection::Left: moveFocus(st, layout(step), -1, 0); break;
            case NavDirection::Right: moveFocus(st, layout(step), 1, 0); break;
            case NavDirection::Up: moveFocus(st, layout(step), 0, -1); break;
            case NavDirection::Down: moveFocus(st, layout(step), 0, 1); break;
            case NavDirection::None: break;
        }
    }
    if (input.submitPressed() && st.focus) st.focus->submit();
}

Selectable* UISystem::pressLate(Scene& scene, const Touch& t) {
    if (t.phase != Touch::Phase::Began) return nullptr;
    SceneState& st = state(scene);
    for (auto& h : st.held)
        if (h.touchId == t.id) return nullptr;
    Selectable* s = hitIn(collect(scene), t.position);
    if (!s || s->isPressed()) return nullptr;
    press(st, s, t);
    return s;
}

void UISystem::moveFocus(SceneState& st, const std::vector<Entry>& entries, int dx, int dy) {
    struct Candidate {
        Selectable* s;
        Vec2 centre;
        float height;
    };
    std::vector<Candidate> cands;
    for (auto& e : entries)
        for (auto* s : e.object->getComponents<Selectable>())
            if (isCandidate(s)) cands.push_back({s, e.rect.centre(), e.rect.h});
    if (cands.empty()) return;

    Selectable* next = nullptr;
    auto current = std::find_if(cands.begin(), cands.end(), [&](const Candidate& c) { return c.s == st.focus; });
    if (!st.focus || current == cands.end()) {
        // Nothing focused yet: the first press lands on the top-left one (top row first).
        float top = cands.front().centre.y, topHeight = cands.front().height;
        for (auto& c : cands)
            if (c.centre.y < top) top = c.centre.y, topHeight = c.height;
        float rowLimit = top + std::max(1.f, topHeight / 2);
        const Candidate* best = nullptr;
        for (auto& c : cands)
            if (c.centre.y <= rowLimit && (!best || c.centre.x < best->centre.x)) best = &c;
        next = best->s;
    } else {
        // The nearest one whose centre lies that way, off-axis distance weighing double; those
        // within 45 degrees of the direction come first.
        Vec2 from = current->centre;
        const Candidate* best = nullptr;
        bool bestInCone = false;
        float bestScore = 0;
        for (auto& c : cands) {
            if (c.s == st.focus) continue;
            float along = (c.centre.x - from.x) * float(dx) + (c.centre.y - from.y) * float(dy);
            float across = std::fabs((c.centre.x - from.x) * float(dy) - (c.centre.y - from.y) * float(dx));
            if (along <= 0) continue;
            bool inCone = across <= along;
            float score = along + 2 * across;
            if (!best || (inCone && !bestInCone) || (inCone == bestInCone && score < bestScore)) {
                best = &c;
                bestInCone = inCone;
                bestScore = score;
            }
        }
        if (!best) return;
        next = best->s;
    }
    if (st.focus) st.focus->focused_ = false;
    st.focus = next;
    st.focusSerial = next->serial();
    next->focused_ = true;
}

Selectable* UISystem::focused(const Scene& scene) const {
    SceneState& st = state(scene);
    if (!st.focus) return nullptr;
    syncToggles(scene);
    return isAlive(scene, st.focus, st.focusSerial) ? st.focus : nullptr;
}

void UISystem::setFocus(const Scene& scene, Selectable* s) {
    SceneState& st = state(scene);
    if (Selectable* old = focused(scene)) old->focused_ = false;
    st.focus = s;
    st.focusSerial = s ? s->serial() : 0;
    if (s) s->focused_ = true;
}

UISystem::FocusLook UISystem::focusLook(double t) {
    const double phase = std::fmod(t, kFocusPeriod) / kFocusPeriod;
    const float breath = float(0.5 - 0.5 * std::cos(phase * 2 * 3.14159265358979));
    return {kFocusScale, kFocusFrameWidth + kFocusFramePulse * breath};
}

Rect UISystem::focusDrawn(const Rect& r, const Rect& around, float scale) {
    const Vec2 c = around.centre();
    return {c.x + (r.x - c.x) * scale, c.y + (r.y - c.y) * scale, r.w * scale, r.h * scale};
}

namespace {

// The focused control (trusted only when found among the live shown controls) and every control's
// tint for its target image; toggles' checkmarks are brought in line on the way.
Selectable* focusAndTints(const std::vector<UISystem::Entry>& entries, const Selectable* focus, uint64_t focusSerial,
                          std::unordered_map<const UIImage*, Color>& tints) {
    Selectable* found = nullptr;
    for (auto& e : entries)
        for (auto* s : e.object->getComponents<Selectable>()) {
            if (s == focus && s->serial() == focusSerial) found = s;
            if (auto* t = componentAs<Toggle>(s)) t->syncCheckmark();
            if (!s->enabled) continue;
            const UIImage* target = s->targetImage ? s->targetImage : e.object->getComponent<UIImage>();
            if (target) tints[target] = s->stateColor();
        }
    return found && isCandidate(found) ? found : nullptr;
}

void drawElement(SDL_Renderer* renderer, const UISystem::Entry& e, const Rect& px, float textPixelsPerUnit,
                 const std::unordered_map<const UIImage*, Color>& tints) {
    for (auto& c : e.object->components()) {
        if (!c->enabled) continue;
        if (auto* img = componentAs<UIImage>(c.get())) {
            auto t = tints.find(img);
            img->draw(renderer, px, t != tints.end() ? t->second : Color{1, 1, 1, 1});
        } else if (auto* raw = componentAs<RawImage>(c.get())) {
            raw->draw(renderer, px);
        } else if (auto* text = componentAs<Text>(c.get())) {
            text->draw(renderer, px, textPixelsPerUnit);
        }
    }
}

void ring(SDL_Renderer* renderer, int x0, int y0, int x1, int y1, int t, draw::Rgba8 c) {
    auto fill = [&](int x, int y, int fw, int fh) {
        draw::fillRect(renderer, {float(x), float(y), float(fw), float(fh)}, c);
    };
    fill(x0, y0, x1 - x0, t);
    fill(x0, y1 - t, x1 - x0, t);
    fill(x0, y0, t, y1 - y0);
    fill(x1 - t, y0, t, y1 - y0);
}

// The frame around the focused control as drawn (px, window pixels).
void drawFocusFrame(SDL_Renderer* renderer, const Rect& px, float frameWidth, const Viewport& viewport) {
    // Whole pixels; the dark edges keep the white band apart from a white or yellow button and from
    // a bright background.
    int w = std::max(3, int(std::lround(frameWidth * viewport.canvasScale)));
    int d = std::max(1, int(std::lround(2 * viewport.canvasScale)));
    const draw::Rgba8 white{255, 255, 255, 255}, dark{16, 16, 28, 255};
    int x0 = int(std::lround(px.x)), y0 = int(std::lround(px.y));
    int x1 = int(std::lround(px.x + px.w)), y1 = int(std::lround(px.y + px.h));
    // Outward from the drawn element: dark, white, dark; reaching one pixel inside so rounding
    // leaves no gap.
    ring(renderer, x0 - w - 2 * d, y0 - w - 2 * d, x1 + w + 2 * d, y1 + w + 2 * d, d, dark);
    ring(renderer, x0 - w - d, y0 - w - d, x1 + w + d, y1 + w + d, w, white);
    ring(renderer, x0 - d, y0 - d, x1 + d, y1 + d, d + 1, dark);
}

}  // namespace

void UISystem::draw(Scene& scene, SDL_Renderer* renderer, const Viewport& viewport) {
    if (!renderer) return;
    auto entries = collect(scene);
    const SceneState& st = state(scene);
    std::unordered_map<const UIImage*, Color> tints;
    Selectable* focus = focusAndTints(entries, st.focus, st.focusSerial, tints);
    const GameObject* focusObj = focus ? &focus->gameObject() : nullptr;
    const FocusLook look = focusLook(services().clock ? services().clock->unscaledTime() : 0);
    auto inFocus = [focusObj](const GameObject* o) {
        for (; o; o = o->parent())
            if (o == focusObj) return true;
        return false;
    };

    Rect focusRect{};
    bool focusFound = false;
    for (auto& e : entries) {
        Rect r = e.rect;
        float textScale = 1;
        if (focusObj && e.object == focusObj) focusRect = e.rect, focusFound = true;
        if (focusFound && inFocus(e.object)) {
            r = focusDrawn(r, focusRect, look.scale);
            textScale = look.scale;
        }
        const float textPixelsPerUnit = viewport.canvasScale * std::fabs(e.pixelScale.y) * textScale;
        drawElement(renderer, e, toWindow(r, viewport), textPixelsPerUnit, tints);
    }
    if (!focusFound) return;
    const Rect px = toWindow(focusDrawn(focusRect, focusRect, look.scale), viewport);
    drawFocusFrame(renderer, px, look.frameWidth, viewport);
}

void UISystem::dump(const Scene& scene, Json& canvases, Json& texts) const {
    if (!canvases.isObject()) canvases = Json::object();
    if (!texts.isObject()) texts = Json::object();
    std::unordered_set<const GameObject*> shown;
    for (auto& e : collect(scene)) shown.insert(e.object);
    std::unordered_map<std::string, int> canvasNames, textNames;
    for (auto& o : scene.objects()) {
        if (o->pendingDestroy()) continue;
        for (auto* c : o->getComponents<Canvas>())
            canvases[uniqueKey(canvasNames, o->name)] = c->visible() && shown.count(o.get()) != 0;
        if (!shown.count(o.get())) continue;
        for (auto* t : o->getComponents<Text>())
            if (t->enabled) texts[uniqueKey(textNames, o->name)] = t->text;
    }
}

std::optional<Vec2> UISystem::pressPoint(const Scene& scene, const std::string& objectName) const {
    auto entries = collect(scene);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->object->name == objectName) return it->rect.centre();
    return std::nullopt;
}

}  // namespace engine
