#pragma once
#include <deque>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldBinder.h"

namespace Engine {
class SceneObject;
class Template;
class Transform;
}  // namespace Engine

namespace Game::UI::Pool {

// Pools copies of several templates, one queue per component type: asking for a type copies the first
// template whose root carries a component of exactly that type.
//
// Authored: {"type": "MultiplyComponentPoolFactory", "templates": ["Prefabs/UI/Star", ...],
//            "content": "Canvas/Items", "poolStorage": "Canvas/Items/Parked"}
class MultiplyComponentPoolFactory : public Engine::Component {
public:
    using Queue = std::deque<Engine::SceneObject*>;
    using Set = std::vector<Engine::SceneObject*>;

    Engine::Transform* Content() const;
    // Component types that have had copies handed out since the last full release.
    int CountInstances() const { return int(_instances.size()); }

    // A component of `type` under `parent` (the content when null); nullptr when no template carries it.
    Engine::Component* Get(std::type_index type, Engine::SceneObject* parent = nullptr);
    template <class T>
    T* Get(Engine::SceneObject* parent = nullptr) {
        return static_cast<T*>(Get(std::type_index(typeid(T)), parent));
    }
    // A fresh copy of the first template carrying `type`, or nullptr.
    Engine::SceneObject* GetInstance(std::type_index type);

    template <class T>
    void Release(T* component) {
        Release(std::type_index(typeid(T)), component);
    }
    void ReleaseComponent(Engine::Component* component);
    void ReleaseAllInstances();
    void Dispose();

    Queue& GetPool(std::type_index type) { return _pool[type]; }
    Set& GetInstances(std::type_index type) { return _instances[type]; }
    void SetTemplates(std::vector<std::shared_ptr<Engine::Template>> templates);
    void SetContent(Engine::SceneObject* content, Engine::SceneObject* poolStorage);

    void Bind(Engine::FieldBinder& b);

private:
    void Release(std::type_index type, Engine::Component* component);
    bool Carries(const Engine::Template& original, std::type_index type) const;

    std::vector<std::shared_ptr<Engine::Template>> _templates;
    Engine::SceneObject* _content = nullptr;
    Engine::SceneObject* _poolStorage = nullptr;
    std::map<std::type_index, Set> _instances;
    std::map<std::type_index, Queue> _pool;
};

}  // namespace Game::UI::Pool
