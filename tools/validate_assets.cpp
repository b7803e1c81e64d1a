// Checks every asset file under an assets folder and prints one line per problem (file, object path,
// field). Exit status 1 when there is any problem, 2 on bad usage.
//   validate_assets [ASSETS_DIR]     (default: the game's assets folder)
#include <cstdio>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/EngineLog.h"
#include "engine/scene/AssetValidator.h"

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && std::string(argv[1]).starts_with("-"))) {
        std::fprintf(stderr, "usage: validate_assets [ASSETS_DIR]\n");
        return 2;
    }
    Engine::Application::SetHeadless(true);
    Engine::EngineLog::SetStderrEnabled(false);  // missing-path warnings are reported as problems below
    const std::string root = argc == 2 ? argv[1] : Engine::Application::assetsPath();
    auto problems = Engine::AssetValidator::CheckFolder(root);
    for (auto& p : problems) std::printf("%s\n", p.ToString().c_str());
    std::printf("%zu problem%s in %s\n", problems.size(), problems.size() == 1 ? "" : "s", root.c_str());
    return problems.empty() ? 0 : 1;
}
