#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/Fwd.h"
#include "engine/scene/Scene.h"

namespace Game::Level {

// Copies of the generated layers and goods of a finished level, kept for the next one. Building a
// copy from its template binds every field again and allocates every object, component and body;
// a kept copy is only re-parented. Parked copies wait inactive under one inactive root object of the
// scene, so frames, drawing and physics never see them; the pool goes with its scene.
//
// The pool only keeps objects and hands them back with their template's placement: what the game
// changed on their components is reset by whoever takes them (LevelView).
class LevelPool : public Engine::SceneExtension {
public:
    explicit LevelPool(Engine::Scene& scene);
    ~LevelPool() override;

    // The pool of the scene, made on first use.
    static LevelPool& Of(Engine::Scene& scene) { return scene.Extension<LevelPool>(); }

    // A copy of `original` as the last child of `parent`, with the template root's local placement:
    // a parked one when there is one (`reused` says which), otherwise a new copy.
    Engine::SceneObject& Take(const std::shared_ptr<Engine::Template>& original, Engine::SceneObject& parent,
                              bool& reused);
    // Parks a copy made by Take; it turns inactive at once. False (and nothing done) for a destroyed
    // object or a template this pool never copied.
    bool Park(const Engine::Template& original, Engine::SceneObject& copy);

    // Parked copies of `original`.
    size_t ParkedCount(const Engine::Template& original) const;

private:
    struct Kind {
        std::shared_ptr<Engine::Template> original;  // kept alive: the pool is keyed by its address
        std::vector<Engine::SceneObject*> parked;
        glm::vec3 position{0.0f}, scale{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    class Storage;
    friend class Storage;

    Kind* Find(const Engine::Template& original);
    const Kind* Find(const Engine::Template& original) const;
    Engine::SceneObject& Root();

    Engine::Scene& _scene;
    Engine::SceneObject* _root = nullptr;  // cleared by its guard when the object is destroyed
    std::vector<Kind> _kinds;
};

}  // namespace Game::Level
