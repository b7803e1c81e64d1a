#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include "engine/Fwd.h"

namespace Engine {

// A parsed template (prefab): one authored object tree, loaded with
// Resources::Load<Engine::Template>("Prefabs/GoodsLayer") from assets/Prefabs/GoodsLayer.json.
// The file format is described in ObjectTreeLoader.h and assets/README.md. Loading parses the file
// (a file that does not parse throws); everything else is checked when it is instantiated.
class Template {
public:
    Template(nlohmann::json root, std::string file);
    // Throws AuthoredDataError when the file cannot be read, does not parse or is not an object.
    static std::shared_ptr<Template> FromFile(const std::string& file);

    const nlohmann::json& root() const { return _root; }
    const std::string& file() const { return _file; }
    // Set once a copy was built without error: the file's keys are then known to be the ones its
    // components read, and later copies skip that check (the tree is never changed after loading).
    bool keysChecked() const { return _keysChecked; }
    void MarkKeysChecked() const { _keysChecked = true; }

private:
    nlohmann::json _root;
    std::string _file;
    mutable bool _keysChecked = false;
};

// Copies the template into the scene as the last child of parent (a root of the active scene when parent
// is null) and returns the copy's root. The copy keeps the template's local placement under the parent;
// references inside the template point into the copy. Awake and OnEnable run once the copy is complete
// (when the parent is active). Throws AuthoredDataError and leaves nothing behind on a broken template.
SceneObject* Instantiate(const Template& original, SceneObject* parent = nullptr);
SceneObject* Instantiate(const Template& original, Scene& scene, SceneObject* parent = nullptr);

}  // namespace Engine
