#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace Engine {

// Scenes load by name or by build index. A scene comes from a registered builder (code) or, when no
// builder has the name, from the file loader (authored JSON under assets/Scenes/). Loading is deferred
// to the end of the current frame, as engines do; the old scene is destroyed first.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(const std::string& name, Builder builder);
    static void SetFileLoader(std::function<bool(const std::string& name, Scene&)> loader);
    // Tells Exists whether the file loader has a scene of that name.
    static void SetFileFinder(std::function<bool(const std::string& name)> finder);
    // The build order: index i loads the i-th name.
    static void SetBuildOrder(std::vector<std::string> names);
    static const std::vector<std::string>& BuildOrder();
    static bool Exists(const std::string& name);  // a builder, the build order or a scene file

    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static Scene* ActiveScene();

    // Runtime use.
    static bool HasPendingLoad();
    static void ApplyPendingLoad();  // throws when the scene is unknown or fails to build
    static void UnloadAll();
};

}  // namespace Engine
