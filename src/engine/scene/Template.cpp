/*
 * Connects parsed template files to the scene: a file becomes a shared Template, and Instantiate
 * hands its JSON tree to ObjectTreeLoader to build a copy. Static registration also teaches
 * Resources to load templates and SceneManager to find and load scenes by name.
 */
#include "engine/scene/Template.h"

#include <stdexcept>

#include "engine/platform/Resources.h"
#include "engine/scene/AuthoredDataError.h"
#include "engine/scene/ObjectTreeLoader.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

Template::Template(nlohmann::json root, std::string file) : _root(std::move(root)), _file(std::move(file)) {}

std::shared_ptr<Template> Template::FromFile(const std::string& file) {
    nlohmann::json root = ObjectTreeLoader::ParseFile(file);
    if (!root.is_object())
        throw AuthoredDataError(file, "", "", "a template is one JSON object (its root object)");
    return std::make_shared<Template>(std::move(root), file);
}

SceneObject* Instantiate(const Template& original, Scene& scene, SceneObject* parent) {
    return &ObjectTreeLoader::BuildTree(original.root(), original.file(), scene, parent, &original);
}

SceneObject* Instantiate(const Template& original, SceneObject* parent) {
    // A given parent decides the scene, even when another scene is active; the active scene
    // matters only for a root copy.
    if (parent) return Instantiate(original, parent->scene(), parent);
    Scene* scene = SceneManager::ActiveScene();
    if (!scene) throw std::logic_error("Instantiate(" + original.file() + "): no active scene");
    return Instantiate(original, *scene, nullptr);
}

namespace {
// A missing file gives null, while a file that exists but is broken throws from FromFile.
std::shared_ptr<Template> LoadTemplate(const std::string& path) {
    auto file = Resources::FindFile(path, ".json");
    return file ? Template::FromFile(*file) : nullptr;
}

bool LoadSceneByName(const std::string& name, Scene& scene) {
    auto file = Resources::FindFile("Scenes/" + name, ".json");
    if (!file) return false;
    ObjectTreeLoader::LoadSceneFile(*file, scene);
    return true;
}

// The initializer runs for its side effects during static initialization; the bool only gives it
// something to initialize.
const bool registered = [] {
    Resources::RegisterLoader<Template>(LoadTemplate);
    SceneManager::SetFileLoader(LoadSceneByName);
    // The finder must search the same path as LoadSceneByName, or a scene reported as present
    // would fail to load.
    SceneManager::SetFileFinder(
        [](const std::string& name) { return Resources::FindFile("Scenes/" + name, ".json").has_value(); });
    return true;
}();
}  // namespace

}  // namespace Engine
