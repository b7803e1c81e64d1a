// The floor programs' window: the same SDL and GL attributes as the game's SdlBackend (GL 3.3 core,
// double-buffered, 24-bit depth, 8-bit stencil, 4x multisampling where offered, high-DPI, resizable),
// and the same probe lines as the game's FrameProbe, printed at the same points.
#pragma once
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace Floor {

// The values a run uses for flags that aren't given; an empty dump means none was named.
struct Options {
    int width = 540, height = 1170;
    long frames = 1;
    std::string dump;
};

// Reads flags in pairs of name and value. Unknown names are skipped with their value, and a last
// flag without one is ignored. The frame count is at least 1: "--frames 0" and a value that isn't
// a number both give 1.
inline Options ParseArgs(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string k = argv[i], v = argv[i + 1];
        if (k == "--size")
            std::sscanf(v.c_str(), "%dx%d", &o.width, &o.height);
        else if (k == "--frames")
            o.frames = std::max(1L, std::atol(v.c_str()));
        else if (k == "--dump")
            o.dump = v;
    }
    return o;
}

// Owns the SDL window and its GL context. Each frame is Poll, BeginFrame, the drawing, then
// EndFrame; Report comes after the last one.
class Window {
public:
    explicit Window(const Options& o) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) Fail("SDL_Init");
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        // Tries 4 samples, then none. The attributes are set before each attempt because SDL uses
        // them when it creates the window, so a failed context needs a new window as well.
        for (int samples : {4, 0}) {
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples ? 1 : 0);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
            _window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                       o.height, flags);
            if (_window && (_gl = SDL_GL_CreateContext(_window))) break;
            if (_window) SDL_DestroyWindow(_window);
            // Cleared so that the check after the loop doesn't take a destroyed window for a live
            // one.
            _window = nullptr;
        }
        if (!_window || !_gl) Fail("window");
        // The size in pixels, which the viewport needs: on a display with scale 2, a 540x1170
        // window gives 1080x2340.
        SDL_GL_GetDrawableSize(_window, &width, &height);
    }
    ~Window() {
        // The context goes before its window, and both before SDL shuts down.
        SDL_GL_DeleteContext(_gl);
        SDL_DestroyWindow(_window);
        SDL_Quit();
    }
    // False once the window is asked to close.
    bool Poll() {
        SDL_Event e;
        // Empties the whole queue in each frame, dropping events other than the quit request.
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) return false;
        return true;
    }
    void BeginFrame() { _start = std::chrono::steady_clock::now(); }
    // Presents, waits for the picture like the game's probe, and prints the same lines.
    void EndFrame() {
        SDL_GL_SwapWindow(_window);
        // Without this wait the time could leave out GPU work that is still queued.
        glFinish();
        _frameMs.push_back(
            std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - _start).count());
        if (_frameMs.size() == 1) {
            std::printf("probe interactive\n");
            // Flushed at once because output to a pipe is buffered, and a program timing the start
            // would see the line late.
            std::fflush(stdout);
        }
    }
    // Prints the number of frames and their median time. With an even count it takes the upper of
    // the two middle values: 5, 6, 8 and 9 ms give index 2, so 8. The work is done on a copy
    // because nth_element reorders its input.
    void Report() {
        std::vector<float> v = _frameMs;
        float median = 0;
        if (!v.empty()) {
            std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
            median = v[v.size() / 2];
        }
        std::printf("probe frame-ms %zu %.3f\n", _frameMs.size(), double(median));
        std::fflush(stdout);
    }
    int width = 0, height = 0;

private:
    // Ends the process with exit code 1, so the constructor never leaves a half-made window
    // behind.
    [[noreturn]] static void Fail(const char* what) {
        std::fprintf(stderr, "floor: %s: %s\n", what, SDL_GetError());
        std::exit(1);
    }
    SDL_Window* _window = nullptr;
    SDL_GLContext _gl = nullptr;
    std::chrono::steady_clock::time_point _start;
    std::vector<float> _frameMs;
};

}  // namespace Floor
