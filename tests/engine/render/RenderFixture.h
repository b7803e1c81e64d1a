#pragma once
// A real window-backend runtime drawing with Mesa's software renderer (no display needed), plus the
// picture helpers the drawing tests share.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"

namespace RenderTesting {

// Pins the software renderer and SDL's display-less EGL driver before SDL starts, so pictures are the
// same on every machine; nullptr when no GL context can be made at all.
inline std::unique_ptr<Engine::Runtime> OpenRuntime(int width, int height) {
    // SHELFMATCH_RENDER_VIDEODRIVER=x11 runs the same tests in a real window (under xvfb-run).
    const char* driver = std::getenv("SHELFMATCH_RENDER_VIDEODRIVER");
    setenv("SDL_VIDEODRIVER", driver && *driver ? driver : "offscreen", 1);
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine::SdlBackend::Options o;
    o.width = width;
    o.height = height;
    o.hidden = true;
    try {
        return std::make_unique<Engine::Runtime>(std::make_unique<Engine::SdlBackend>(o));
    } catch (const std::exception&) {
        return nullptr;
    }
}

inline void LoadScene(const std::string& name, Engine::SceneManager::Builder build) {
    Engine::SceneManager::Register(name, std::move(build));
    Engine::SceneManager::LoadScene(name);
    Engine::SceneManager::ApplyPendingLoad();
}

// Rotation that looks along `dir` with y up, in the left-handed world.
inline glm::quat LookAlong(glm::vec3 dir) {
    return glm::quatLookAtLH(glm::normalize(dir), glm::vec3(0, 1, 0));
}

inline std::string OutputDir() {
    // One folder per process: several checkouts may run these tests at the same time.
    auto dir =
        std::filesystem::temp_directory_path() / ("shelfmatch-render-tests-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

struct PictureDiff {
    double meanAbs = 0;       // mean absolute channel difference, 0..255
    double changedShare = 0;  // share of pixels with a channel off by more than 24
    bool sizeMatches = false;
};

inline PictureDiff Compare(const Engine::Texture& a, const Engine::Texture& b) {
    PictureDiff d;
    if (a.width() != b.width() || a.height() != b.height()) return d;
    d.sizeMatches = true;
    const auto &pa = a.pixels(), &pb = b.pixels();
    double sum = 0;
    size_t changed = 0;
    for (size_t i = 0; i < pa.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            int diff = std::abs(int(pa[i + c]) - int(pb[i + c]));
            sum += diff;
            worst = std::max(worst, diff);
        }
        if (worst > 24) ++changed;
    }
    size_t pixels = pa.size() / 4;
    d.meanAbs = sum / double(pixels * 3);
    d.changedShare = double(changed) / double(pixels);
    return d;
}

}  // namespace RenderTesting
