/*
 * Keeps one record per template, holding a stack of parked copies and the placement of the
 * template's root. Take pops a copy from that stack or instantiates a new one, and Park pushes it
 * back under an inactive root object made on first need. The pool and the Storage component on
 * that root point at each other, and whichever is destroyed first clears the other's pointer.
 */
#include "gameplay/Level/LevelPool.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"

namespace Game::Level {

// Sits on the pool's root object and tells the pool when that object (and every parked copy under
// it) is destroyed, by the scene's unload or anyone else.
class LevelPool::Storage : public Engine::Component {
public:
    explicit Storage(LevelPool* pool) : _pool(pool) {}
    ~Storage() override {
        if (!_pool) return;
        _pool->_root = nullptr;
        // The parked copies die with the root, so their pointers go too. The kinds stay with their
        // placements, and the next Park makes a new root.
        for (Kind& kind : _pool->_kinds) kind.parked.clear();
    }
    LevelPool* _pool;
};

LevelPool::LevelPool(Engine::Scene& scene) : _scene(scene) {}

LevelPool::~LevelPool() {
    if (_root)
        if (auto* storage = _root->GetComponent<Storage>()) storage->_pool = nullptr;
}

Engine::SceneObject& LevelPool::Root() {
    if (!_root) {
        _root = &_scene.CreateObject("LevelPool");
        _root->SetActive(false);
        _root->AddComponent<Storage>(this);
    }
    return *_root;
}

LevelPool::Kind* LevelPool::Find(const Engine::Template& original) {
    for (Kind& kind : _kinds)
        if (kind.original.get() == &original) return &kind;
    return nullptr;
}

const LevelPool::Kind* LevelPool::Find(const Engine::Template& original) const {
    for (const Kind& kind : _kinds)
        if (kind.original.get() == &original) return &kind;
    return nullptr;
}

Engine::SceneObject& LevelPool::Take(const std::shared_ptr<Engine::Template>& original,
                                     Engine::SceneObject& parent, bool& reused) {
    Kind* kind = Find(*original);
    if (kind && !kind->parked.empty()) {
        Engine::SceneObject& copy = *kind->parked.back();
        kind->parked.pop_back();
        Engine::Transform& t = copy.transform();
        // Generation adds its depth offset to the position it finds here, so without this reset a
        // layer would slip further back with each reuse.
        t.SetLocalPosition(kind->position);
        t.SetLocalRotation(kind->rotation);
        t.SetLocalScale(kind->scale);
        copy.SetParent(&parent, false);
        reused = true;
        return copy;
    }
    Engine::SceneObject& copy = *Engine::Instantiate(*original, &parent);
    if (!kind) {
        // The template root's own placement, read off the first copy before anyone moves it.
        const Engine::Transform& t = copy.transform();
        _kinds.push_back({original, {}, t.localPosition(), t.localScale(), t.localRotation()});
        _kinds.back().parked.reserve(64);
    }
    reused = false;
    return copy;
}

bool LevelPool::Park(const Engine::Template& original, Engine::SceneObject& copy) {
    Kind* kind = Find(original);
    // A destroyed object must not enter the list, or Take would later hand it out as a live copy.
    if (!kind || copy.isDestroyed()) return false;
    copy.SetParent(&Root(), false);
    kind->parked.push_back(&copy);
    return true;
}

size_t LevelPool::ParkedCount(const Engine::Template& original) const {
    const Kind* kind = Find(original);
    return kind ? kind->parked.size() : 0;
}

}  // namespace Game::Level
