/*
 * Runs the life cycle of scene objects, from creation through birth, ticking and copying to
 * removal. Creation appends to objects_, whose order decides which match the searches return.
 * Awaken runs Awake and then activation, through which components enter live_ and, until started,
 * toStart_. Tick walks both lists, and anything leaving live_ is nulled in place until the tick
 * ends, so indexes stay valid while callbacks run. Destroy only queues an object; RemoveDestroyed
 * tears down the queued trees and frees them once the loops are over.
 */
#include "platform/core/Scene.hpp"

#include <algorithm>
#include <typeinfo>
#include <unordered_set>

#include "platform/core/CloneMap.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/io/Debug.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/tween/TweenManager.hpp"

// The initializer list saves the current active scene before the body replaces it, so the
// destructor can put it back.
Scene::Scene()
    : physics_(std::make_unique<PhysicsWorld>()), tweens_(std::make_unique<TweenManager>()), previousActive_(active_) {
    active_ = this;
    Time::Reset();
    Input::Reset();
}

Scene::~Scene() {
    tearingDown_ = true;
    tasks_.Clear();
    // Indexing rather than iterators keeps this loop valid if an OnDestroy creates objects and
    // objects_ reallocates.
    invokes_.Clear();
    // Parents before children: DestroyNow takes whole subtrees.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o && !o->destroyed_ && !o->transform_.parent_) DestroyNow(*o);
    }
    objects_.clear();
    if (active_ == this) active_ = previousActive_;
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject& o = *objects_.back();
    if (parent) o.transform_.SetParent(&parent->transform_, false);
    return o;
}

GameObject& Scene::CreateAwakeObject(std::string name, GameObject* parent) {
    GameObject& o = CreateObject(std::move(name), parent);
    Awaken(o);
    return o;
}

namespace {
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* c : root.transform().children()) CollectTree(c->gameObject(), out);
}
}  // namespace

// Works on a snapshot of the tree in two passes, so each Awake in it has run before the activation
// pass begins. The first pass ignores the active flag: inactive objects are awoken too.
void Scene::Awaken(GameObject& root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* o : tree) {
        if (o->born_) continue;
        o->born_ = true;
        // An Awake may add components to its own object, so the size is read again each round;
        // awoken_ keeps a component from being awoken twice.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.awoken_) continue;
            c.awoken_ = true;
            c.Awake();
        }
    }
    for (GameObject* o : tree) o->RefreshActive();
}

// Copies parent before children, so the copies join objects_ depth first. The objects are still
// unborn while components are attached, which leaves Awake to the caller's Awaken.
GameObject& Scene::CopyTree(const GameObject& original, GameObject* parent, CloneMap& map,
                            std::vector<GameObject*>& made) {
    GameObject& copy = CreateObject(original.name, nullptr);
    copy.tag = original.tag;
    copy.layer = original.layer;
    copy.activeSelf_ = original.activeSelf_;
    copy.transform_.localPosition = original.transform_.localPosition;
    copy.transform_.localEulerAngles = original.transform_.localEulerAngles;
    copy.transform_.localScale = original.transform_.localScale;
    // Passing false keeps the local values just copied instead of recomputing them to hold a world
    // position.
    if (parent) copy.transform_.SetParent(&parent->transform_, false);
    map.Add(&original, &copy);
    made.push_back(&copy);
    for (const auto& c : original.components_) {
        std::unique_ptr<Component> clone = c->clone();
        // A class that inherits clone() from its base would yield a base object and lose its own
        // part; this reports it, and copying goes on.
        if (typeid(*clone) != typeid(*c)) {
            Debug::LogError("Component {} of '{}' is copied as {}: give it a clone of its own", typeid(*c).name(),
                            original.name, typeid(*clone).name());
        }
        map.Add(c.get(), clone.get());
        Component& added = *clone;
        copy.Attach(std::move(clone));
        // Runs before RemapReferences, so pointers copied from the original may still lead into
        // the original's tree here.
        added.OnCloned();
    }
    for (const Transform* child : original.transform_.children_) CopyTree(*child->gameObject_, &copy, map, made);
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
    return Instantiate(original, parent, original.activeSelf_);
}

GameObject& Scene::InstantiateInactive(const GameObject& original, GameObject* parent) {
    return Instantiate(original, parent, false);
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent, bool active) {
    CloneMap map;
    std::vector<GameObject*> made;
    GameObject& copy = CopyTree(original, parent, map, made);
    copy.activeSelf_ = active;
    // Remapping waits until the whole tree is copied, because a component may refer to an object
    // or component that is copied later than itself.
    for (GameObject* o : made) {
        for (auto& c : o->components_) c->RemapReferences(map);
    }
    Awaken(copy);
    return copy;
}

// With root R and its child C, [A, R, B, C] becomes [A, B, C, R] and then [A, B, R, C]. After a
// rotation i stays put, since the next object has slid into its place, and end shrinks so moved
// objects are not visited again.
void Scene::MoveToCreationEnd(const GameObject& root) {
    const auto inTree = [&root](const GameObject* o) {
        for (const Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
            if (t == &root.transform()) return true;
        }
        return false;
    };
    std::size_t end = objects_.size();
    for (std::size_t i = 0; i < end;) {
        if (inTree(objects_[i].get())) {
            std::rotate(objects_.begin() + static_cast<std::ptrdiff_t>(i),
                        objects_.begin() + static_cast<std::ptrdiff_t>(i) + 1, objects_.end());
            --end;
        } else {
            ++i;
        }
    }
}

// A second request for a queued object is ignored. Until removal the object stays in objects_, so
// searches can still find it and its components keep updating.
void Scene::Destroy(GameObject& object) {
    if (object.destroyed_ || std::find(toDestroy_.begin(), toDestroy_.end(), &object) != toDestroy_.end()) return;
    toDestroy_.push_back(&object);
}

void Scene::DestroyNow(GameObject& object) {
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    object.destroyed_ = true;
    object.RefreshActive();  // OnDisable down the tree
    for (GameObject* o : tree) {
        o->destroyed_ = true;
        for (auto& c : o->components_) {
            tasks_.StopAll(c.get());
            invokes_.CancelAll(c.get());
            // A component that was never awoken gets no OnDestroy.
            if (c->awoken_) c->OnDestroy();
            // Drops the raw pointer from the start queue before the component is freed.
            toStart_.erase(std::remove(toStart_.begin(), toStart_.end(), c.get()), toStart_.end());
        }
        tweens_->OnObjectDestroyed(*o);
    }
    // Detaches the root so a surviving parent keeps no pointer to a freed child.
    object.transform_.SetParent(nullptr, false);
}

void Scene::RemoveDestroyed() {
    if (toDestroy_.empty()) return;
    std::vector<GameObject*> batch;
    // Swapping the queue out keeps the loop valid when an OnDestroy calls Destroy.
    batch.swap(toDestroy_);
    for (GameObject* o : batch) {
        // If a parent and then its child are queued, the parent's teardown has already marked the
        // child, which is skipped here.
        if (!o->destroyed_) DestroyNow(*o);
    }
    const auto removed = std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->destroyed_; });
    removed_ += static_cast<std::uint64_t>(objects_.end() - removed);
    objects_.erase(removed, objects_.end());
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (o->activeInHierarchy_ && o->name == name) return o.get();
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (o->activeInHierarchy_ && o->tag == tag) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (o->activeInHierarchy_ && o->tag == tag) out.push_back(o.get());
    }
    return out;
}

// A component enabled again goes to the end of the update order, but is queued for Start only if
// it has not started.
void Scene::Register(Component& c) {
    c.updateSlot_ = static_cast<int>(live_.size());
    live_.push_back(&c);
    if (!c.started_) toStart_.push_back(&c);
}

void Scene::Unregister(Component& c) {
    if (c.updateSlot_ >= 0 && static_cast<std::size_t>(c.updateSlot_) < live_.size() && live_[c.updateSlot_] == &c) {
        // Nulling the slot instead of erasing it keeps the other components' updateSlot_ correct.
        live_[static_cast<std::size_t>(c.updateSlot_)] = nullptr;
        liveHasHoles_ = true;
    }
    c.updateSlot_ = -1;
    if (!iterating_) {
        // Compact now so the list never keeps a pointer to a component about to be freed.
        toStart_.erase(std::remove(toStart_.begin(), toStart_.end(), &c), toStart_.end());
    }
}

void Scene::Tick(float realSeconds) {
    Time::Advance(realSeconds);
    Input::Update();
    physics_->Simulate(Time::deltaTime);

    iterating_ = true;
    // Components that become live during a Start are appended and started in this same pass.
    for (std::size_t i = 0; i < toStart_.size(); ++i) {
        Component* c = toStart_[i];
        if (c && c->live_ && !c->started_) {
            c->started_ = true;
            c->Start();
        }
    }
    toStart_.erase(std::remove_if(toStart_.begin(), toStart_.end(), [](Component* c) { return c->started_; }),
                   toStart_.end());
    // The count is fixed first, so a component that becomes live during an Update waits for the
    // next tick's Update.
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = live_[i];
        if (c && c->started_) c->Update();
    }
    tasks_.Update();
    invokes_.Update();
    tweens_->Update();
    // Counted afresh, so a started component enabled again since the Update loop gets LateUpdate
    // this tick; one not yet started is skipped.
    const std::size_t lateCount = live_.size();
    for (std::size_t i = 0; i < lateCount; ++i) {
        Component* c = live_[i];
        if (c && c->started_) c->LateUpdate();
    }
    iterating_ = false;

    if (liveHasHoles_) {
        live_.erase(std::remove(live_.begin(), live_.end(), nullptr), live_.end());
        // Closing holes shifts later entries: [A, null, C] becomes [A, C], so C's slot changes
        // from 2 to 1.
        for (std::size_t i = 0; i < live_.size(); ++i) live_[i]->updateSlot_ = static_cast<int>(i);
        liveHasHoles_ = false;
    }
    RemoveDestroyed();
}

void Scene::Run(int count, float realSeconds) {
    for (int i = 0; i < count; ++i) {
        Tick(realSeconds);
        EndOfFrame();
    }
}

// Unlike Update, this also reaches live components whose Start has not run yet.
void Scene::NotifyApplicationPause(bool paused) {
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* c = live_[i]) c->OnApplicationPause(paused);
    }
}

void Scene::NotifyApplicationQuit() {
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* c = live_[i]) c->OnApplicationQuit();
    }
}
