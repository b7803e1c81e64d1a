#pragma once
#include <typeinfo>

#include "engine/Fwd.h"
#include "engine/scene/Component.h"

namespace Game::Core {

// A pool of copies of a template object that hands out components of the copies and takes them back.
// Components are found by their exact type, like every lookup in the game.
class IComponentPoolFactory {
public:
    virtual ~IComponentPoolFactory() = default;

    // Parent of the copies handed out.
    virtual Engine::Transform* Content() const = 0;
    // Copies handed out and not yet released.
    virtual int CountInstances() const = 0;

    template <class T>
    T* Get() {
        return static_cast<T*>(GetComponent(typeid(T), CountInstances()));
    }
    template <class T>
    T* Get(int sublingIndex) {
        return static_cast<T*>(GetComponent(typeid(T), sublingIndex));
    }
    template <class T>
    void Release(T* component) {
        ReleaseComponent(component);
    }

    virtual void ReleaseAllInstances() = 0;
    virtual void Dispose() = 0;

protected:
    // A component of exactly `type` on the next copy, placed at `sublingIndex` among its siblings; nullptr
    // when no copy can be made or the copy has no such component.
    virtual Engine::Component* GetComponent(const std::type_info& type, int sublingIndex) = 0;
    virtual void ReleaseComponent(Engine::Component* component) = 0;
};

// The component of exactly `type` on `object`, or nullptr.
Engine::Component* FindComponentOfType(const Engine::SceneObject& object, const std::type_info& type);

}  // namespace Game::Core
