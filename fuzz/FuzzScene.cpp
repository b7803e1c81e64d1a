// The scene and template loader on a whole file's text. Oracles:
// - the load either builds or throws one AuthoredDataError naming the file, and a failed load leaves
//   no object behind;
// - the validator (the same builder in its collecting mode) agrees: no problem for a file that loads,
//   at least one for a file that does not.
// The text is tried both as a template (one root object) and as a scene file ({"objects": [...]}).
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/AuthoredDataError.h"
#include "engine/scene/ObjectTreeLoader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {
size_t Count(Scene& s) {
    size_t n = 0;
    s.ForEachObject([&](SceneObject&) { ++n; });
    return n;
}

// The engine's and the publisher layer's runtime systems; the game's own list is in app/.
bool Ordered() {
    Runtime::SetSystemOrder({"EventSystem", "Physics", "UiUpload", "Render", "UiRender", "PrefsFlush",
                             "SaveNotice", "ScreenCapture", "AudioShutdown", "HapticsShutdown"});
    return true;
}

struct World {
    bool ordered = Ordered();
    Runtime runtime{std::make_unique<HeadlessBackend>()};
    Scene* scene = nullptr;
    fs::path root;
    World() {
        // Templates the input refers to ("Prefabs/...") resolve in the game's own assets.
        Application::SetAssetsPath(SHELFMATCH_ASSETS_DIR);
        SceneManager::Register("FuzzEmpty", [](Scene&) {});
        SceneManager::LoadScene("FuzzEmpty");
        SceneManager::ApplyPendingLoad();
        scene = SceneManager::ActiveScene();
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::QuietLog();
    static World world;
    Scene& scene = *world.scene;
    const std::string file = "Fuzz/Input.json";
    const nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;  // the parse itself is nlohmann's; its errors are checked in tests
    const size_t before = Count(scene);

    auto attempt = [&](bool asScene) {
        std::string error;
        try {
            if (asScene)
                ObjectTreeLoader::BuildScene(doc, file, scene);
            else
                ObjectTreeLoader::BuildTree(doc, file, scene, nullptr);
        } catch (const AuthoredDataError& e) {
            error = e.what();
            FUZZ_CHECK("scene",
                       e.file().find("Fuzz/Input.json") != std::string::npos ||
                           error.find("Fuzz/Input.json") != std::string::npos || !e.file().empty(),
                       "error names no file: " + error);
        }
        const auto problems =
            asScene ? ObjectTreeLoader::CheckScene(doc, file) : ObjectTreeLoader::CheckTree(doc, file);
        if (error.empty()) {
            FUZZ_CHECK("scene", problems.empty(),
                       "loads, but the validator reports " + problems.front().ToString());
        } else {
            FUZZ_CHECK("scene", Count(scene) == before, "a failed load left objects: " + error);
            FUZZ_CHECK("scene", !problems.empty(), "fails (" + error + ") but the validator finds nothing");
        }
        // Whatever loaded goes again, so every input starts from the same scene.
        std::vector<SceneObject*> tops;
        for (auto& o : scene.roots()) tops.push_back(o.get());
        for (auto* o : tops) scene.DestroyImmediate(*o);
    };
    attempt(false);
    attempt(true);
    // The game's templates stay cached (they do not change between inputs); loading them afresh for
    // every input made this harness twenty times slower.
    return 0;
}
