#pragma once
#include <memory>
#include <vector>

#include "core/Pool/IComponentPoolFactory.h"
#include "engine/Fwd.h"
#include "engine/scene/FieldBinder.h"

namespace Game::Core {

// Pools copies of one template. Parked copies wait inactive (under the pool storage when there is one)
// and are handed out oldest first. Both lists keep their room, so taking and parking copies in steady play
// allocates nothing.
//
// Authored: {"type": "ComponentPoolFactory", "template": "Prefabs/UI/Star", "count": 5,
//            "content": "Canvas/Stars", "poolStorage": "Canvas/Stars/Parked"}
// Without "content" the copies go under the pool's own object.
class ComponentPoolFactory : public Engine::Component, public IComponentPoolFactory {
public:
    Engine::Transform* Content() const override;
    int CountInstances() const override { return int(_instances.size()); }

    void ReleaseAllInstances() override;
    // Makes every copy parkable again without touching it: handed-out copies first, then the parked ones.
    void PutInstancesToPool();
    void HideUnusedInstances();
    void Dispose() override;

    // Set before the pool wakes (tests and code-built scenes); the scene sets them through Bind.
    void Configure(std::shared_ptr<Engine::Template> original, int count, Engine::SceneObject* content,
                   Engine::SceneObject* poolStorage);

    const std::vector<Engine::SceneObject*>& Parked() const { return _pool; }
    const std::vector<Engine::SceneObject*>& Instances() const { return _instances; }

    void Awake() override;
    void Bind(Engine::FieldBinder& b);

protected:
    Engine::Component* GetComponent(const std::type_info& type, int sublingIndex) override;
    void ReleaseComponent(Engine::Component* component) override;

private:
    Engine::SceneObject* ContentObject() const;
    Engine::SceneObject* MakeCopy();
    Engine::SceneObject* TakeObject(int sublingIndex);
    void Park(Engine::SceneObject* object);

    std::shared_ptr<Engine::Template> _template;
    int _count = 0;
    Engine::SceneObject* _content = nullptr;
    Engine::SceneObject* _poolStorage = nullptr;
    std::vector<Engine::SceneObject*> _instances;  // handed out, in the order they were taken
    std::vector<Engine::SceneObject*> _pool;       // oldest first
};

}  // namespace Game::Core
