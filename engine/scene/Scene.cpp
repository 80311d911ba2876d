#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Prefetch.h"

namespace engine {

namespace {

bool CreatedBefore(const Component* a, const Component* b) { return a->Order() < b->Order(); }

}  // namespace

Scene::Scene(Engine& owner, std::string sceneName, int index)
    : engine(&owner), name(std::move(sceneName)), buildIndex(index) {}

Scene::~Scene() {
    // Components first, so no reference sees a half-destroyed object.
    for (auto& object : objects) {
        for (auto& c : object->components)
            c->EndLifetime();
        object->EndLife();
    }
}

SceneObject& Scene::CreateObject(std::string objectName, SceneObject* parent) {
    objects.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, nextId++, std::move(objectName))));
    SceneObject& object = *objects.back();
    IndexAdd(byName, object.name, &object);
    IndexAdd(byTag, object.tag, &object);
    if (parent) object.SetParent(parent, false);
    return object;
}

void Scene::MarkDestroyed(SceneObject& object) {
    if (object.destroyPending) return;
    object.destroyPending = true;
    ActivityChanged();
    for (auto& c : object.components) {
        engine->Routines().StopAll(*c);
        c->destroyPending = true;
    }
    for (SceneObject* child : object.children)
        MarkDestroyed(*child);
}

void Scene::Destroy(SceneObject& object) {
    MarkDestroyed(object);
    destroyQueued = true;
}

void Scene::Destroy(Component& component) {
    engine->Routines().StopAll(component);
    component.destroyPending = true;
    destroyQueued = true;
    ActivityChanged();
}

void Scene::IndexAdd(Index& index, const std::string& key, SceneObject* object) {
    auto& bucket = index[key];
    // Keep creation order: renamed or retagged objects go back to their place.
    auto at = std::upper_bound(bucket.begin(), bucket.end(), object,
                               [](const SceneObject* a, const SceneObject* b) { return a->id < b->id; });
    bucket.insert(at, object);
}

void Scene::IndexRemove(Index& index, const std::string& key, SceneObject* object) {
    auto it = index.find(key);
    if (it == index.end()) return;
    auto& bucket = it->second;
    bucket.erase(std::remove(bucket.begin(), bucket.end(), object), bucket.end());
    if (bucket.empty()) index.erase(it);
}

SceneObject* Scene::FirstActive(const Index& index, std::string_view key) {
    auto it = index.find(key);
    if (it == index.end()) return nullptr;
    for (SceneObject* o : it->second) {
        if (!o->destroyPending && o->ActiveInHierarchy()) return o;
    }
    return nullptr;
}

Ref<SceneObject> Scene::Find(std::string_view objectName) const { return FirstActive(byName, objectName); }

Ref<SceneObject> Scene::FindWithTag(std::string_view tagName) const { return FirstActive(byTag, tagName); }

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tagName) const {
    std::vector<SceneObject*> out;
    auto it = byTag.find(tagName);
    if (it == byTag.end()) return out;
    for (SceneObject* o : it->second) {
        if (!o->destroyPending && o->ActiveInHierarchy()) out.push_back(o);
    }
    return out;
}

const Scene::TypeIndex& Scene::IndexOf(std::size_t slot, bool (*matches)(const Component*)) const {
    if (typeIndexes.size() <= slot) typeIndexes.resize(slot + 1);
    if (!typeIndexes[slot]) {
        auto index = std::make_unique<TypeIndex>(TypeIndex{matches, {}});
        for (Component* c : components) {
            if (matches(c)) index->members.push_back(c);
        }
        builtIndexes.push_back(index.get());
        typeIndexes[slot] = std::move(index);
    }
    return *typeIndexes[slot];
}

void Scene::OnComponentAttached(Component* component) {
    component->order = nextComponentOrder++;
    components.push_back(component);
    if (component->hasFrameHook) frameHooks.push_back(component);
    ActivityChanged();
    for (TypeIndex* index : builtIndexes) {
        if (index->matches(component)) index->members.push_back(component);
    }
    if (component->owner->destroyPending) {
        // Never created, so its destroy hook does not run either.
        JoinedDestroyed(*component);
        return;
    }
    if (loaded && component->owner->ActiveInHierarchy()) {
        component->created = true;
        QueueStart(*component);
        engine->Guard(*component, [component] { component->OnCreate(); });
    } else {
        pendingCreate.push_back(component);
    }
}

void Scene::RunPendingCreates() {
    // A creation hook may add components or activate objects; take the list as it stands.
    std::vector<Component*> pending;
    pending.swap(pendingCreate);
    for (std::size_t i = 0; i < pending.size(); ++i) {
        Component* c = pending[i];
        if (c->destroyPending || c->created) continue;
        if (!c->owner->ActiveInHierarchy()) {
            pendingCreate.push_back(c);
            continue;
        }
        c->created = true;
        QueueStart(*c);
        engine->Guard(*c, [c] { c->OnCreate(); });
    }
}

void Scene::QueueStart(Component& component) {
    if (component.startQueued || component.started || !component.created || component.destroyPending) return;
    component.startQueued = true;
    // Mostly queued as they are made, so in order already; the pass sorts only when not.
    if (!pendingStart.empty() && pendingStart.back()->order > component.order) pendingStartSorted = false;
    pendingStart.push_back(&component);
}

void Scene::QueueStartsBelow(SceneObject& object) {
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (const auto& c : o->components)
            QueueStart(*c);
        for (SceneObject* child : o->children) {
            if (child->active) stack.push_back(child);
        }
    }
}

void Scene::RunPendingStarts() {
    // The same starts, in the same order, as one walk over every component in creation order would make,
    // touching only the queued ones. A start hook may queue more: those made during the pass, or behind
    // the walk's place, wait for the next frame; those ahead of it join this pass.
    std::vector<Component*> due;
    due.swap(pendingStart);
    if (!pendingStartSorted) std::sort(due.begin(), due.end(), CreatedBefore);
    const std::uint64_t end = nextComponentOrder;
    std::vector<Component*> later;
    for (std::size_t i = 0; i < due.size(); ++i) {
        Component* c = due[i];
        c->startQueued = false;
        if (c->started || c->destroyPending || !c->ActiveAndEnabled()) continue;
        c->started = true;
        engine->Guard(*c, [c] { c->OnStart(); });
        for (Component* q : pendingStart) {
            if (q->order > c->order && q->order < end) {
                due.insert(std::upper_bound(due.begin() + static_cast<std::ptrdiff_t>(i) + 1, due.end(), q,
                                            CreatedBefore),
                           q);
            } else {
                later.push_back(q);
            }
        }
        pendingStart.clear();
    }
    pendingStartSorted = true;
    for (Component* c : later) {
        c->startQueued = false;
        QueueStart(*c);
    }
}

void Scene::FlushDestroyed() {
    if (!destroyQueued) return;
    // Nothing is freed until every destroy hook has run: a hook may destroy more (whose hooks run too, so
    // their volumes and bodies leave the physics world first), add components (the list grows) or activate
    // objects (their creation hooks run). Walk snapshots, by index, until a pass marks nothing new.
    while (destroyQueued) {
        destroyQueued = false;
        std::vector<Component*> due;
        for (Component* c : components) {
            if (c->destroyPending && c->created && !c->destroyHookRun) due.push_back(c);
        }
        for (Component* c : due) {
            c->destroyHookRun = true;
            engine->Guard(*c, [c] { c->OnDestroy(); });
        }
    }
    std::erase_if(components, [](Component* c) { return c->destroyPending; });
    std::erase_if(pendingCreate, [](Component* c) { return c->destroyPending; });
    std::erase_if(frameHooks, [](Component* c) { return c->destroyPending; });
    std::erase_if(pendingStart, [](Component* c) { return c->destroyPending; });
    for (TypeIndex* index : builtIndexes)
        std::erase_if(index->members, [](Component* c) { return c->destroyPending; });
    for (auto& object : objects) {
        auto& list = object->components;
        for (auto& c : list) {
            if (c->destroyPending) c->EndLifetime();
        }
        std::erase_if(list, [](const std::unique_ptr<Component>& c) { return c->destroyPending; });
    }
    for (auto& object : objects) {
        if (!object->destroyPending) continue;
        IndexRemove(byName, object->name, object.get());
        IndexRemove(byTag, object->tag, object.get());
        if (object->parent && !object->parent->destroyPending) {
            auto& siblings = object->parent->children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), object.get()), siblings.end());
        }
        object->EndLife();
    }
    std::erase_if(movedObjects, [](const SceneObject* o) { return o->destroyPending; });
    std::erase_if(objects, [](const std::unique_ptr<SceneObject>& o) { return o->destroyPending; });
}

void Scene::TakeMovedObjects(std::vector<SceneObject*>& out) {
    out.clear();
    out.swap(movedObjects);
    // In a large scene the objects lie scattered in memory: each flag is fetched a few objects ahead.
    const std::size_t count = out.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 4 * kFetchAhead < count) __builtin_prefetch(&out[i + 4 * kFetchAhead]->onMovedList, 1);
        out[i]->onMovedList = false;
    }
}

void Scene::JoinedDestroyed(Component& component) {
    engine->Routines().StopAll(component);
    component.destroyPending = true;
    destroyQueued = true;
    engine->GetLog().Error(component.Object().Name() + "/" + component.TypeName() +
                           ": added to an object destroyed in this frame; it goes with it");
}

void Scene::JoinedDestroyed(SceneObject& child) {
    MarkDestroyed(child);
    destroyQueued = true;
    engine->GetLog().Error(child.Name() + ": put under an object destroyed in this frame; it goes with it");
}

}  // namespace engine
