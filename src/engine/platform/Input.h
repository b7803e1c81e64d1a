#pragma once
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Screen positions are in pixels with the origin at the bottom-left corner and y growing upward.
enum class PointerPhase { Down, Move, Up };
struct PointerEvent {
    PointerPhase phase;
    glm::vec2 position;
};

// Keys the game and the debug tools read; backends map their key codes onto these.
enum class Key { Unknown, Escape, Space, Return, Delete, Backspace, C, D, R, S, P, Count };

// Input as seen during one frame: the pointer events delivered at the start of the frame, in order,
// the pointer's state, and the keys pressed this frame.
class Input {
public:
    static const std::vector<PointerEvent>& PointerEvents();
    static bool GetMouseButtonDown(int button = 0);  // a press started this frame
    static bool GetMouseButton(int button = 0);      // held
    static bool GetMouseButtonUp(int button = 0);    // released this frame
    static glm::vec2 mousePosition();
    static bool GetKeyDown(Key key);  // pressed this frame
    static bool GetKey(Key key);      // held
    // Text typed this frame (UTF-8), for text fields.
    static const std::string& inputString();

    // Backend use: begin a frame, then feed what arrived since the previous one.
    static void BeginFrame();
    static void PushPointer(PointerPhase phase, glm::vec2 position);
    static void PushKey(Key key);
    static void PushKeyUp(Key key);
    static void PushText(std::string_view utf8);
    // Ends a press that will never see its release (focus lost, touch cancelled) with an Up at the last
    // position, so a drag in progress finishes the same way on every backend. Nothing when not pressed.
    static void CancelPointer();
};

}  // namespace Engine
