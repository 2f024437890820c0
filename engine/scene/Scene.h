// Scene.h -- one loaded scene: its objects, templates, delayed calls and step routines.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {

class BoxCollider;
class Camera;
class Canvas;
class Selectable;

class Scene {
public:
    using TemplateBuilder = std::function<GameObject*(Scene&)>;

    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    // Objects.
    GameObject& createObject(const std::string& name, GameObject* parent = nullptr);
    // Marks the object and its children; they go at the end of the frame.
    void destroy(GameObject* obj);
    GameObject* find(const std::string& name) const;  // first active object of that name
    GameObject* findIncludingInactive(const std::string& name) const;
    GameObject* findWithTag(const std::string& tag) const;  // first active object with the tag
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Templates: builders that make a fresh copy of an object (with its components) each call.
    void addTemplate(const std::string& name, TemplateBuilder builder);
    bool hasTemplate(const std::string& name) const { return templates_.count(name) != 0; }
    GameObject* instantiate(const std::string& templateName, GameObject* parent = nullptr, Vec3 position = {});

    Camera* mainCamera() const;

    // Runs awake for every new active behaviour (scene builds and instantiate do this themselves).
    void awakeNew();

    // Frame phases, in the order the frame loop calls them.
    void updatePhase();
    void delayedCallPhase();
    void routinePhase();
    void endOfFrame();  // destroys what was marked
    // All four in that order: one frame of the scene.
    void runFrame();

    // Destroys every object now (calls onDestroy); used when the scene is unloaded.
    void unload();
    bool unloading() const { return unloading_; }

    // Delayed calls and routines, used by Behaviour.
    void scheduleCall(Behaviour* b, const std::string& name, float delay);
    void cancelCalls(Behaviour* b, const std::string* name);
    bool hasCall(const Behaviour* b, const std::string& name) const;
    RoutineId addRoutine(Behaviour* b, Routine r);
    void stopRoutine(Behaviour* b, RoutineId id);
    void stopRoutines(Behaviour* b);
    bool routineAlive(const Behaviour* b, RoutineId id) const;
    size_t pendingCallCount() const { return calls_.size(); }
    size_t routineCount() const { return routines_.size(); }

    // Registries that components join while their object lives.
    void registerComponent(Component* c);
    void unregisterComponent(Component* c);
    // In the order they joined; the enabled ones are that list without the switched-off ones,
    // remade when a collider joins, leaves or is switched.
    const std::vector<BoxCollider*>& colliders() const { return colliders_; }
    const std::vector<BoxCollider*>& enabledColliders() const;
    void collidersSwitched() { enabledCollidersDirty_ = true; }
    // In scene order: by object, then by component on the object.
    const std::vector<Canvas*>& canvases() const;
    // In the order they were added.
    const std::vector<Selectable*>& selectables() const { return selectables_; }

private:
    friend class GameObject;
    void awakeObject(GameObject* obj);
    void destroyNow(GameObject* obj);
    void forgetBehaviour(Behaviour* b);
    void runUpdates(const std::vector<Behaviour*>& snapshot);

    struct Call {
        Behaviour* owner;
        std::string name;
        double due;
        long long seq;
    };
    struct RoutineEntry {
        Behaviour* owner;
        RoutineId id;
        Routine::Handle handle;
        bool running = false;
        bool stopped = false;
    };

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unordered_map<std::string, TemplateBuilder> templates_;
    std::vector<Behaviour*> behaviours_;  // creation order; sorted by executionOrder when dirty
    bool behavioursDirty_ = false;
    // Those not awoken yet, in the order of behaviours_, so awakeNew need not walk them all.
    std::vector<Behaviour*> unawoken_;
    std::vector<Behaviour*> updateBuffer_;  // the update phase's snapshot, kept for its capacity
    std::vector<Call> calls_;
    std::vector<RoutineEntry> routines_;
    std::vector<BoxCollider*> colliders_;
    mutable std::vector<BoxCollider*> enabledColliders_;
    mutable bool enabledCollidersDirty_ = false;
    std::vector<Camera*> cameras_;
    mutable std::vector<Canvas*> canvases_;
    mutable bool canvasesDirty_ = false;  // a canvas joined and may be out of scene order
    std::vector<Selectable*> selectables_;
    long long nextSeq_ = 1;
    RoutineId nextRoutine_ = 1;
    uint64_t nextObjectId_ = 1;
    bool pendingDestroys_ = false;
    bool unloading_ = false;
};

// Scenes by name. A load takes effect at the end of the frame in which it was asked for.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    void registerScene(const std::string& name, Builder builder);
    bool hasScene(const std::string& name) const { return builders_.count(name) != 0; }
    void load(const std::string& name);
    bool loadPending() const { return !pending_.empty(); }
    const std::string& pendingName() const { return pending_; }
    // Unloads the old scene and builds the pending one; false when nothing was pending.
    bool applyPendingLoad();
    Scene* current() const { return current_.get(); }
    // Called when a scene name is asked for that nothing registered; the default logs an error.
    std::function<void(const std::string&)> onUnknownScene;
    void unloadCurrent();

private:
    std::unordered_map<std::string, Builder> builders_;
    std::unique_ptr<Scene> current_;
    std::string pending_;
};

}  // namespace engine
