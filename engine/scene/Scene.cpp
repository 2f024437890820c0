// Scene.cpp -- object ownership and the per-frame phases of one scene.
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {
// Scaled time is a running sum of frame deltas; a small tolerance keeps "0.5 s later" on the
// frame a person would expect at a fixed frame time.
constexpr double kDueTolerance = 1e-7;
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() { unload(); }

// Objects are held by unique_ptr, so the returned reference survives growth of objects_. The
// sequence number comes from the counter that behaviours and delayed calls also draw on.
GameObject& Scene::createObject(const std::string& name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, name);
    obj->id_ = nextObjectId_++;
    obj->seq_ = nextSeq_++;
    GameObject& ref = *obj;
    objects_.push_back(std::move(obj));
    if (parent) ref.setParent(parent);
    return ref;
}

namespace {
template <class T>
void forget(std::vector<T*>& list, T* item) {
    // Keeps the order of the remaining items, and does nothing when the item is not in the list.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

// The tests are independent, not a chain, because one component can belong in several lists, for
// example a class derived from both Behaviour and another type tested here.
void Scene::registerComponent(Component* c) {
    if (auto* b = componentAs<Behaviour>(c)) {
        b->scene_ = this;
        b->seq_ = nextSeq_++;
        behaviours_.push_back(b);
        unawoken_.push_back(b);
        behavioursDirty_ = true;
    }
    if (auto* bc = componentAs<BoxCollider>(c)) {
        colliders_.push_back(bc);
        enabledCollidersDirty_ = true;
    }
    if (auto* cam = componentAs<Camera>(c)) cameras_.push_back(cam);
    if (auto* cv = componentAs<Canvas>(c)) {
        canvases_.push_back(cv);
        canvasesDirty_ = true;
    }
    if (auto* s = componentAs<Selectable>(c)) selectables_.push_back(s);
}

void Scene::unregisterComponent(Component* c) {
    if (auto* b = componentAs<Behaviour>(c)) forgetBehaviour(b);
    if (auto* bc = componentAs<BoxCollider>(c)) {
        forget(colliders_, bc);
        enabledCollidersDirty_ = true;
    }
    if (auto* cam = componentAs<Camera>(c)) forget(cameras_, cam);
    // Removing an entry leaves the others in order, so the canvases need no new sort.
    if (auto* cv = componentAs<Canvas>(c)) forget(canvases_, cv);
    if (auto* s = componentAs<Selectable>(c)) forget(selectables_, s);
}

const std::vector<Canvas*>& Scene::canvases() const {
    if (canvasesDirty_) {
        // Objects are kept in creation order, and an object's components in the order added.
        auto rank = [](const Canvas* c) {
            // The rank is (object's creation number, position among its components): the second
            // component of object 4 ranks (4, 1) and comes before (7, 0). The sort is put off
            // until someone asks for the list.
            const GameObject& o = c->gameObject();
            const auto& comps = o.components();
            size_t at =
                size_t(std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; }) - comps.begin());
            return std::pair{o.creationSeq(), at};
        };
        std::stable_sort(canvases_.begin(), canvases_.end(),
                         [&](const Canvas* a, const Canvas* b) { return rank(a) < rank(b); });
        canvasesDirty_ = false;
    }
    return canvases_;
}

// The enabled colliders are cached and refiltered only when the dirty flag is set, in the order of
// colliders_. A rebuild rewrites the same vector, so a reference kept from an earlier call sees
// its contents change.
const std::vector<BoxCollider*>& Scene::enabledColliders() const {
    if (enabledCollidersDirty_) {
        enabledColliders_.clear();
        for (auto* c : colliders_)
            if (c->isEnabled()) enabledColliders_.push_back(c);
        enabledCollidersDirty_ = false;
    }
    return enabledColliders_;
}

void Scene::forgetBehaviour(Behaviour* b) {
    // Set first, as the phase loops test this flag before they touch the behaviour's object or
    // call into it.
    b->destroyed_ = true;
    forget(behaviours_, b);
    forget(unawoken_, b);
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [b](const Call& c) { return c.owner == b; }),
                 calls_.end());
    for (auto& r : routines_) {
        if (r.owner != b || r.stopped) continue;
        r.stopped = true;
        // A coroutine may only be destroyed while suspended. One whose step is running is just
        // marked stopped, and the code that resumed it destroys it when the step returns.
        if (!r.running && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    }
}

// The argument is not used: the whole waiting list is scanned, which also wakes behaviours on
// children that became active along with the object.
void Scene::awakeObject(GameObject*) { awakeNew(); }

void Scene::awakeNew() {
    // Awake may create further objects; index loop picks them up too.
    bool any = false;
    for (size_t i = 0; i < unawoken_.size(); ++i) {
        Behaviour* b = unawoken_[i];
        if (b->awoken_ || b->destroyed_) continue;
        GameObject& o = b->gameObject();
        // Skipped behaviours stay in unawoken_ and are tried again at the next pass, so an object
        // created inactive wakes once it is activated.
        if (o.pendingDestroy() || !o.activeInHierarchy()) continue;
        // Set before the call, because awake() can lead back into awakeNew() through instantiate()
        // or setActive(), and must not run twice.
        b->awoken_ = true;
        any = true;
        b->awake();
    }
    if (any)
        unawoken_.erase(
            std::remove_if(unawoken_.begin(), unawoken_.end(), [](const Behaviour* b) { return b->awoken_; }),
            unawoken_.end());
}

// Only marks the object and its descendants; they stay allocated until endOfFrame(), so pointers
// held during the frame remain usable. The early return makes a repeated call harmless.
void Scene::destroy(GameObject* obj) {
    if (!obj || obj->pendingDestroy_) return;
    obj->pendingDestroy_ = true;
    pendingDestroys_ = true;
    for (auto* c : obj->children_) destroy(c);
}

// Searches in creation order, so the oldest match wins when names repeat. Objects marked for
// destruction are passed over although they still exist.
GameObject* Scene::find(const std::string& name) const {
    for (auto& o : objects_)
        if (o->name == name && !o->pendingDestroy_ && o->activeInHierarchy()) return o.get();
    return nullptr;
}
GameObject* Scene::findIncludingInactive(const std::string& name) const {
    for (auto& o : objects_)
        if (o->name == name && !o->pendingDestroy_) return o.get();
    return nullptr;
}
GameObject* Scene::findWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (o->tag == tag && !o->pendingDestroy_ && o->activeInHierarchy()) return o.get();
    return nullptr;
}
std::vector<GameObject*> Scene::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o->tag == tag && !o->pendingDestroy_ && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

void Scene::addTemplate(const std::string& name, TemplateBuilder builder) { templates_[name] = std::move(builder); }

GameObject* Scene::instantiate(const std::string& templateName, GameObject* parent, Vec3 position) {
    auto it = templates_.find(templateName);
    if (it == templates_.end()) {
        Log::error("instantiate: no template \"" + templateName + "\" in scene " + name_);
        return nullptr;
    }
    // A copy, so the callable that is running stays alive even if it replaces its own entry
    // through addTemplate().
    auto builder = it->second;
    GameObject* obj = builder(*this);
    if (!obj) return nullptr;
    if (parent) obj->setParent(parent);
    // Set after the parent, since the local position is worked out from the parent's position and
    // scale. awakeNew() comes after both, so the awake methods it runs see the object in its final
    // place.
    obj->setWorldPosition(position);
    awakeNew();
    return obj;
}

// The first camera in order of registration that is enabled, active and not being destroyed; null
// when there is none.
Camera* Scene::mainCamera() const {
    for (auto* c : cameras_)
        if (c->enabled && c->gameObject().activeInHierarchy() && !c->gameObject().pendingDestroy()) return c;
    return nullptr;
}

void Scene::updatePhase() {
    awakeNew();
    if (behavioursDirty_) {
        // Lower executionOrder first, then order of registration: (order 0, seq 9) runs before
        // (order 5, seq 2).
        std::stable_sort(behaviours_.begin(), behaviours_.end(), [](const Behaviour* a, const Behaviour* b) {
            if (a->executionOrder != b->executionOrder) return a->executionOrder < b->executionOrder;
            return a->seq_ < b->seq_;
        });
        behavioursDirty_ = false;
        // Awake goes in this order too.
        unawoken_.clear();
        for (Behaviour* b : behaviours_)
            if (!b->awoken_) unawoken_.push_back(b);
    }
    // Behaviours added during the phase wait for the next frame; pointers stay valid because
    // destruction happens only at the end of the frame.
    std::vector<Behaviour*> snapshot;
    // Borrows the buffer of the last frame to reuse its memory; the swap at the end hands it back.
    snapshot.swap(updateBuffer_);
    snapshot.assign(behaviours_.begin(), behaviours_.end());
    runUpdates(snapshot);
    snapshot.swap(updateBuffer_);
}

void Scene::runUpdates(const std::vector<Behaviour*>& snapshot) {
    for (Behaviour* b : snapshot) {
        // Checked for each behaviour at its turn, because an update earlier in the same snapshot
        // may have disabled or destroyed it.
        if (b->destroyed_ || !b->awoken_ || !b->enabled) continue;
        GameObject& o = b->gameObject();
        if (o.pendingDestroy() || !o.activeInHierarchy()) continue;
        // start() runs directly before the first update, so a behaviour that is enabled late
        // starts only then.
        if (!b->started_) {
            b->started_ = true;
            b->start();
            // start() may itself disable the behaviour or destroy its object, in which case this
            // frame's update is dropped.
            if (b->destroyed_ || !b->enabled || o.pendingDestroy() || !o.activeInHierarchy()) continue;
        }
        b->update();
    }
}

void Scene::scheduleCall(Behaviour* b, const std::string& name, float delay) {
    if (unloading_ || b->destroyed_) return;
    // A negative delay counts as 0. At time 2.0, a delay of 0.5 falls due at 2.5 and a delay of -1
    // at 2.0.
    double due = clock().time() + double(delay < 0 ? 0 : delay);
    // The frame number rides in the sequence: see delayedCallPhase.
    calls_.push_back({b, name, due, nextSeq_++});
    (void)0;
}

// A null name cancels every pending call of the behaviour; otherwise all its calls with that name
// go, however often it was requested.
void Scene::cancelCalls(Behaviour* b, const std::string* name) {
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [&](const Call& c) { return c.owner == b && (!name || c.name == *name); }),
                 calls_.end());
}

bool Scene::hasCall(const Behaviour* b, const std::string& name) const {
    for (auto& c : calls_)
        if (c.owner == b && c.name == name) return true;
    return false;
}

void Scene::delayedCallPhase() {
    // Only calls requested before this phase began may run, so a delay of 0 asked for here runs
    // in the next frame; and since time does not move within a frame, a call asked for earlier in
    // this frame with a delay above 0 is never due yet.
    const long long phaseStart = nextSeq_;
    // With the tolerance, a call due at 0.5 still runs when the summed time has only reached
    // 0.49999995.
    const double now = clock().time() + kDueTolerance;
    // Sequence numbers are collected rather than pointers, since the called methods may add or
    // remove entries in calls_.
    std::vector<long long> due;
    for (auto& c : calls_)
        if (c.due <= now && c.seq < phaseStart) due.push_back(c.seq);
    // Calls due in the same frame run in the order requested, not by due time: A asked for with
    // 0.5 s and then B with 0.1 s run as A, B if one long frame covers both.
    std::sort(due.begin(), due.end());
    for (long long seq : due) {
        // An earlier call of this batch may have cancelled this one. calls_ stays sorted by seq.
        auto it =
            std::lower_bound(calls_.begin(), calls_.end(), seq, [](const Call& c, long long s) { return c.seq < s; });
        if (it == calls_.end() || it->seq != seq) continue;
        Behaviour* owner = it->owner;
        std::string name = std::move(it->name);
        // Erased before the call, so the method can invoke its own name again without the new
        // request being lost, and isInvoking() no longer counts this one.
        calls_.erase(it);
        if (owner->destroyed_ || owner->gameObject().pendingDestroy()) continue;
        if (!owner->call(name)) Log::error("delayed call \"" + name + "\" is not bound");
        if (unloading_) return;
    }
}

// Takes the coroutine over from r, so from here the scene must destroy the handle. Returns 0 when
// r is empty or the scene is unloading.
RoutineId Scene::addRoutine(Behaviour* b, Routine r) {
    Routine::Handle h = r.release();
    if (!h || unloading_) {
        if (h) h.destroy();
        return 0;
    }
    RoutineId id = nextRoutine_++;
    routines_.push_back({b, id, h});
    size_t idx = routines_.size() - 1;
    // The first step runs at once.
    routines_[idx].running = true;
    // While running is set, a stop request from inside the step only marks the entry, leaving the
    // handle valid until resume() returns.
    h.resume();
    // The vector may have grown while the step ran; find the entry again.
    for (auto& e : routines_) {
        if (e.id != id) continue;
        e.running = false;
        // Either the step stopped its own routine or the coroutine reached its end. A finished
        // coroutine rests at its final suspend point, so its frame still has to be destroyed here.
        if (e.stopped || h.done()) {
            h.destroy();
            e.handle = {};
            e.stopped = true;
        }
        break;
    }
    // The id is returned even if the routine ended in its first step; routineAlive() then answers
    // false.
    return id;
}

// The entry stays in the list, marked as stopped, so the indexes used by routinePhase() do not
// shift under it. The sweeps at the end of that phase and of the frame remove it.
void Scene::stopRoutine(Behaviour* b, RoutineId id) {
    for (auto& e : routines_) {
        if (e.owner != b || e.id != id || e.stopped) continue;
        e.stopped = true;
        if (!e.running && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    }
}

void Scene::stopRoutines(Behaviour* b) {
    for (auto& e : routines_) {
        if (e.owner != b || e.stopped) continue;
        e.stopped = true;
        if (!e.running && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    }
}

bool Scene::routineAlive(const Behaviour* b, RoutineId id) const {
    // A stopped entry that has not been swept yet already counts as not running.
    for (auto& e : routines_)
        if (e.owner == b && e.id == id) return !e.stopped;
    return false;
}

void Scene::routinePhase() {
    const double now = clock().time() + kDueTolerance;
    const long long frame = clock().frameCount();
    // Routines started during this phase lie beyond count. They had their first step in
    // addRoutine() and go on in a later frame at the earliest.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        if (routines_[i].stopped || !routines_[i].handle) continue;
        Behaviour* owner = routines_[i].owner;
        if (owner->destroyed_ || owner->gameObject().pendingDestroy()) continue;
        auto& pr = routines_[i].handle.promise();
        // A routine that suspended earlier in this frame, say when started from an update, is left
        // for a later frame even if its wait is already over.
        if (pr.suspendFrame >= frame) continue;
        // Only waits in seconds look at the clock: wakeAt 1.2 holds the routine at time 1.1 and
        // lets it go in the first frame that reaches 1.2.
        if (pr.wait == Routine::promise_type::Wait::Seconds && pr.wakeAt > now) continue;
        // Copied out because the step may start other routines and so reallocate routines_; the
        // entry is reached by index again afterwards.
        Routine::Handle h = routines_[i].handle;
        routines_[i].running = true;
        h.resume();
        if (unloading_) return;  // the scene went while the step ran; unload cleared everything
        routines_[i].running = false;
        if (routines_[i].stopped || h.done()) {
            h.destroy();
            routines_[i].handle = {};
            routines_[i].stopped = true;
        }
    }
    // Entries are removed only after the loop, which relies on stable indexes.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const RoutineEntry& e) { return e.stopped && !e.running; }),
                    routines_.end());
}

// Runs onDestroy on all the object's behaviours before any component is unregistered, so each can
// still use its siblings. A behaviour that never awoke gets no onDestroy. The memory itself is
// freed by the caller.
void Scene::destroyNow(GameObject* obj) {
    for (auto& c : obj->components_) {
        if (auto* b = componentAs<Behaviour>(c.get()); b && !b->destroyed_) {
            if (b->awoken_) b->onDestroy();
        }
    }
    for (auto& c : obj->components_) unregisterComponent(c.get());
}

// The order matters: a call with delay 0 requested in an update runs in the same frame, and
// objects destroyed in any phase last until the end of it.
void Scene::runFrame() {
    updatePhase();
    delayedCallPhase();
    routinePhase();
    endOfFrame();
}

void Scene::endOfFrame() {
    while (pendingDestroys_) {
        pendingDestroys_ = false;
        std::vector<GameObject*> marked;
        for (auto& o : objects_)
            if (o->pendingDestroy_) marked.push_back(o.get());
        for (auto* o : marked) destroyNow(o);
        for (auto* o : marked) {
            // Takes the object out of the surviving parent's children_ before it is freed, which
            // would otherwise leave a dangling pointer there.
            if (o->parent_ && !o->parent_->pendingDestroy_) o->setParent(nullptr);
        }
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                      [](const std::unique_ptr<GameObject>& o) { return o->pendingDestroy_; }),
                       objects_.end());
    }
    // Catches routines stopped after routinePhase() made its own sweep, such as those of
    // behaviours just destroyed.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const RoutineEntry& e) { return e.stopped && !e.running; }),
                    routines_.end());
}

void Scene::unload() {
    // Makes a second call do nothing, as when the destructor follows an explicit unload().
    if (objects_.empty() && routines_.empty() && calls_.empty()) return;
    // From here scheduleCall() and addRoutine() refuse new work, so an onDestroy cannot queue
    // anything on the dying scene.
    unloading_ = true;
    // All objects are marked before the first onDestroy runs, so lookups made there find none of
    // them and destroy() returns at once.
    for (auto& o : objects_) { o->pendingDestroy_ = true; }
    for (auto& o : objects_) destroyNow(o.get());
    for (auto& e : routines_)
        if (e.handle && !e.running) e.handle.destroy();
    routines_.clear();
    calls_.clear();
    objects_.clear();
    colliders_.clear();
    cameras_.clear();
    unawoken_.clear();
    canvases_.clear();
    selectables_.clear();
    behaviours_.clear();
    pendingDestroys_ = false;
}

void SceneManager::registerScene(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

// Only notes the name, so a script can ask for a new scene while its own is still running. The
// last request before applyPendingLoad() wins.
void SceneManager::load(const std::string& name) { pending_ = name; }

void SceneManager::unloadCurrent() {
    // Unloaded before the reset so that current_ still points to the scene while the onDestroy
    // methods run.
    if (current_) current_->unload();
    current_.reset();
}

bool SceneManager::applyPendingLoad() {
    if (pending_.empty()) return false;
    std::string name = std::move(pending_);
    // A moved-from string has no guaranteed value, so it is emptied explicitly. Doing this first
    // also keeps a load() made by an onDestroy, the builder or an awake for the next call.
    pending_.clear();
    // The old scene goes before the name is looked up, so an unknown name leaves no current scene,
    // and the result is still true.
    unloadCurrent();
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        if (onUnknownScene)
            onUnknownScene(name);
        else
            Log::error("no scene named \"" + name + "\"");
        return true;
    }
    current_ = std::make_unique<Scene>(name);
    Builder b = it->second;
    b(*current_);
    // Runs after the whole builder, so these awake methods can find every object it created.
    current_->awakeNew();
    return true;
}

}  // namespace engine
