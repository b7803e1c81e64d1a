/*
 * Collects input into one shared per-frame state that the game then polls. A backend calls
 * BeginFrame, which clears the events, typed text and pressed/released flags but keeps what is
 * held, and then pushes new input. Accepted input is also passed to the replay recorder when there
 * is one.
 */
#include "engine/platform/Input.h"

#include <array>
#include <cmath>

#include "engine/platform/Replay.h"

namespace Engine {
namespace {
struct InputState {
    std::vector<PointerEvent> events;
    bool down = false, held = false, up = false;
    glm::vec2 position{0, 0};
    std::array<bool, size_t(Key::Count)> keys{};
    std::array<bool, size_t(Key::Count)> keysHeld{};
    std::string text;
    // Clearing keeps the capacity, so ordinary frames do not allocate.
    InputState() {
        events.reserve(64);
        text.reserve(64);
    }
};
InputState& S() {
    static InputState s;
    return s;
}
}  // namespace

const std::vector<PointerEvent>& Input::PointerEvents() {
    return S().events;
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && S().down;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && S().held;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && S().up;
}
glm::vec2 Input::mousePosition() {
    return S().position;
}
bool Input::GetKeyDown(Key key) {
    // Key::Count is the array size, so the comparison also guards the index.
    return key < Key::Count && S().keys[size_t(key)];
}
bool Input::GetKey(Key key) {
    return key < Key::Count && S().keysHeld[size_t(key)];
}

void Input::BeginFrame() {
    auto& s = S();
    s.events.clear();
    s.down = s.up = false;
    s.keys.fill(false);
    s.text.clear();
}

const std::string& Input::inputString() {
    return S().text;
}
void Input::PushText(std::string_view utf8) {
    S().text.append(utf8);
    if (auto* r = Replay::Recorder()) r->Text(utf8);
}

void Input::PushPointer(PointerPhase phase, glm::vec2 position) {
    auto& s = S();
    // Recorded runs see whole pixels, which a recording stores exactly (a screen has no finer points).
    if (Replay::Active()) position = glm::vec2(std::round(position.x), std::round(position.y));
    // One pointer: a second press while held, or a move or release with nothing held, is not a gesture.
    if ((phase == PointerPhase::Down && s.held) || (phase != PointerPhase::Down && !s.held)) return;
    s.events.push_back({phase, position});
    // Reached only for accepted events, so hovering without a press leaves mousePosition where it
    // was.
    s.position = position;
    if (auto* r = Replay::Recorder()) r->Pointer(phase, position);
    if (phase == PointerPhase::Down) s.down = s.held = true;
    // `down` is left set: a press and release within one frame reports both, with `held` false.
    if (phase == PointerPhase::Up) {
        s.up = true;
        s.held = false;
    }
}

void Input::PushKey(Key key) {
    if (key >= Key::Count) return;
    S().keys[size_t(key)] = true;
    S().keysHeld[size_t(key)] = true;
    if (auto* r = Replay::Recorder()) r->KeyEvent(key, true);
}

// Leaves the pressed flag alone, so a quick tap inside one frame still shows in GetKeyDown though
// GetKey is already false.
void Input::PushKeyUp(Key key) {
    if (key >= Key::Count) return;
    S().keysHeld[size_t(key)] = false;
    if (auto* r = Replay::Recorder()) r->KeyEvent(key, false);
}

void Input::CancelPointer() {
    // Going through PushPointer gets the made-up release recorded like a real one.
    if (S().held) PushPointer(PointerPhase::Up, S().position);
}

}  // namespace Engine
