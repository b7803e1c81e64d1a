/*
 * Opens an SDL window with an OpenGL context and connects it to the engine. The constructor sets
 * up SDL, the window, the context, the screen size and the simulated clock, in that order, and the
 * destructor takes them down. Each PollEvents call drains SDL's queue, turning touches, keys and
 * text into Input calls and passing focus and quit to the runtime. AdvanceClocks moves the game's
 * clock, while NowSeconds reads real time for pacing.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <stdexcept>

#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Screen.h"

namespace Engine {
namespace {
// Maps by key code, which follows the keyboard layout rather than the physical position. Keys not
// listed become Key::Unknown.
Key MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;  // Android's back button
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_c:
            return Key::C;
        case SDLK_d:
            return Key::D;
        case SDLK_r:
            return Key::R;
        case SDLK_s:
            return Key::S;
        case SDLK_p:
            return Key::P;
        default:
            return Key::Unknown;
    }
}
}  // namespace

SdlBackend::SdlBackend(Options o) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    // The reverse direction is off, so a touch isn't reported a second time as a mouse event.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // SDL_Init turns SIGTERM and SIGINT into SDL_QUIT (unless a handler is already installed), which
    // PollEvents hands on as a normal quit.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    // With no display SDL quietly falls back to its offscreen driver; a player asking for a window
    // should hear that there is none. Asking for offscreen on purpose (SDL_VIDEODRIVER) is fine.
    const char* driver = SDL_GetCurrentVideoDriver();
    // An empty variable counts as not set.
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    bool offscreen = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (offscreen && !(requested && *requested)) {
        // A constructor that throws doesn't run its destructor, so SDL is shut down by hand.
        SDL_Quit();
        throw std::runtime_error("no display found");
    }

    int w = o.width, h = o.height;
#ifdef __EMSCRIPTEN__
    // In a page the canvas fills the viewport (the page's style sizes it); SDL follows its resizes.
    if (w <= 0 || h <= 0) {
        double cw = 0, ch = 0;
        emscripten_get_element_css_size("#canvas", &cw, &ch);
        // A canvas with no size yet still gives a valid 1x1 window.
        w = std::max(1, int(cw));
        h = std::max(1, int(ch));
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);  // WebGL 2
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    // If either dimension is missing, both are computed.
    if (w <= 0 || h <= 0) {
        // Portrait at the game's 1080x2340 aspect, as tall as the display allows.
        SDL_Rect usable{0, 0, 1280, 800};
        SDL_GetDisplayUsableBounds(0, &usable);
        h = std::max(480, int(usable.h * 0.92));
        // Multiplying first matters in integers, as 1080 / 2340 alone is 0. A usable height of 800
        // gives h = 736 and w = 339.
        w = h * 1080 / 2340;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    // GL attributes shape the next window and context created, so they have to be set before the
    // loop below.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    // Tries 4x multisampling, then none. The window is rebuilt for each try because its pixel
    // format is chosen at creation.
    for (int samples : {4, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        _window =
            SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
        if (_window) {
            _gl = SDL_GL_CreateContext(_window);
            if (_gl) {
                _samples = samples;
                break;
            }
            SDL_DestroyWindow(_window);
            _window = nullptr;
        }
    }
    if (!_window || !_gl) {
        // Copied before SDL_Quit, since SDL_GetError returns a pointer into SDL's own storage.
        std::string err = SDL_GetError();
        SDL_Quit();
        throw std::runtime_error("cannot open a window with OpenGL 3.3: " + err);
    }
    // On a high-density display the drawable has more pixels than the window has units: at 2x,
    // 339x736 becomes 678x1472. Screen works in these pixels.
    int dw = w, dh = h;
    SDL_GL_GetDrawableSize(_window, &dw, &dh);
    Screen::SetSize(dw, dh);
    auto clock =
        std::make_unique<SimulatedClockSource>(Clocks::SystemUtcNowTicks(), Clocks::SystemUtcOffsetSeconds());
    // The raw pointer is taken before the move below empties clock.
    _clock = clock.get();
    Clocks::SetSource(std::move(clock));
}

void SdlBackend::AdvanceClocks(float seconds) {
    _clock->Advance(seconds);
}

SdlBackend::~SdlBackend() {
    // Clocks drops the source first, which leaves _clock dangling, so nothing may advance it
    // afterwards. The context then goes before its window, and SDL last.
    Clocks::SetSource(nullptr);
    if (_gl) SDL_GL_DeleteContext(_gl);
    if (_window) SDL_DestroyWindow(_window);
    SDL_Quit();
}

void SdlBackend::ApplyVSync(int count) {
    // _vsync starts at -1, so the first count of 0 or more is applied, and later calls reach the
    // driver only on a change.
    if (count == _vsync) return;
    _vsync = count;
    SDL_GL_SetSwapInterval(count > 0 ? 1 : 0);  // fails harmlessly where unsupported
}

void SdlBackend::PollEvents(Runtime& runtime) {
    ApplyVSync(Application::vSyncCount());
    SDL_Event e;
    int dw = Screen::width(), dh = Screen::height();
    // SDL reports fingers in 0..1 with y down; Screen points are pixels with y up. On 1000x2000,
    // (0.25, 0.25) becomes (250, 1500). Capturing dw and dh by reference lets touches after a
    // resize in the same batch use the new size.
    auto toScreen = [&](float nx, float ny) { return glm::vec2(nx * dw, (1.0f - ny) * dh); };
    while (SDL_PollEvent(&e)) {
        // Window events are dropped too, so focus and size changes don't reach the game while
        // input is off.
        if (!_inputEnabled && e.type != SDL_QUIT) continue;
        switch (e.type) {
            case SDL_QUIT:
                runtime.OnQuitRequested();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) runtime.OnFocusChanged(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // A release outside an unfocused window may never arrive: end the drag here.
                    if (_pointerDown) {
                        // With the flag cleared, a release that does arrive later is ignored
                        // instead of ending the gesture twice.
                        _pointerDown = false;
                        Input::CancelPointer();
                    }
                    runtime.OnFocusChanged(false);
                }
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    SDL_GL_GetDrawableSize(_window, &dw, &dh);
                    Screen::SetSize(dw, dh);
                }
                break;
            // Mouse presses arrive as finger events too (SDL_HINT_MOUSE_TOUCH_EVENTS), one path for both.
            // Only the finger that pressed drives the gesture; a second finger is ignored until it lifts.
            case SDL_FINGERDOWN:
                if (!_pointerDown) {
                    _pointerDown = true;
                    // Remembered so that moves and releases of other fingers can be told apart. A
                    // second finger still down after this one lifts does nothing until it presses
                    // again.
                    _pointerFinger = (long long)e.tfinger.fingerId;
                    Input::PushPointer(PointerPhase::Down, toScreen(e.tfinger.x, e.tfinger.y));
                }
                break;
            case SDL_FINGERMOTION:
                if (_pointerDown && (long long)e.tfinger.fingerId == _pointerFinger)
                    Input::PushPointer(PointerPhase::Move, toScreen(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (_pointerDown && (long long)e.tfinger.fingerId == _pointerFinger) {
                    _pointerDown = false;
                    Input::PushPointer(PointerPhase::Up, toScreen(e.tfinger.x, e.tfinger.y));
                }
                break;
            case SDL_KEYDOWN:
                // Auto-repeat is filtered out, so a held key gives one press.
                if (!e.key.repeat) Input::PushKey(MapKey(e.key.keysym.sym));
                break;
            case SDL_KEYUP:
                Input::PushKeyUp(MapKey(e.key.keysym.sym));
                break;
            case SDL_TEXTINPUT:
                // SDL delivers typed text as UTF-8, separately from key presses, with layout and
                // shift already applied.
                Input::PushText(e.text.text);
                break;
            default:
                break;
        }
    }
}

void SdlBackend::Present() {
    SDL_GL_SwapWindow(_window);
}
double SdlBackend::NowSeconds() {
    // The counter's zero point is arbitrary, so only differences between two readings mean
    // anything.
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}
void SdlBackend::Sleep(double seconds) {
    // Negative waits become 0, as converting a negative double to an unsigned integer is
    // undefined. Fractions of a millisecond are cut: 0.0167 s waits 16 ms.
    SDL_Delay(Uint32(std::max(0.0, seconds * 1000.0)));
}

}  // namespace Engine
