/*
 * Feeds pointer, key and focus events to a headless backend and checks what Input reports after
 * each Runtime step. Events queue up in the backend until Step, which makes them the current
 * frame's events; the next Step replaces them. Down and up flags therefore last one frame, while
 * the held state lasts until a release or a loss of focus.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/SceneManager.h"

using namespace Engine;

namespace {
struct InputFixture : ::testing::Test {
    // Not owned: the runtime owns the backend, so this pointer is dead once the runtime is reset.
    HeadlessBackend* backend = nullptr;
    std::unique_ptr<Runtime> runtime;
    void SetUp() override {
        auto b = std::make_unique<HeadlessBackend>();
        // Taken before the move below, which leaves b empty.
        backend = b.get();
        runtime = std::make_unique<Runtime>(std::move(b));
        SceneManager::Register("InputTest", [](Scene&) {});
        SceneManager::LoadScene("InputTest");
        SceneManager::ApplyPendingLoad();
    }
    void TearDown() override {
        // Focus outlives the runtime, so it is given back through one more Step while the backend
        // still exists.
        backend->SetFocus(true);
        Step();
        runtime.reset();
    }
    void Step() { runtime->Step(1.0f / 60); }
    static std::vector<PointerPhase> Phases() {
        std::vector<PointerPhase> p;
        for (auto& e : Input::PointerEvents()) p.push_back(e.phase);
        return p;
    }
};
using P = PointerPhase;
}  // namespace

TEST_F(InputFixture, PressDragReleaseAcrossFrames) {
    backend->Press({100, 200});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButton());
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 200));
    // Two moves in one frame are both kept in order, not merged into the last.
    backend->Drag({110, 220});
    backend->Drag({120, 240});
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButton());
    EXPECT_EQ(Phases(), (std::vector<P>{P::Move, P::Move}));
    EXPECT_EQ(Input::PointerEvents().back().position, glm::vec2(120, 240));
    backend->Release({125, 250});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_FALSE(Input::GetMouseButton());
    Step();
    EXPECT_TRUE(Input::PointerEvents().empty());
    EXPECT_FALSE(Input::GetMouseButtonUp());

    // A tap within one frame is both down and up, in order.
    backend->Press({5, 5});
    backend->Release({5, 5});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_FALSE(Input::GetMouseButton());
}

TEST_F(InputFixture, OnePointerAtATimeAndFocusLossEndsTheDrag) {
    backend->Drag({1, 1});  // nothing held: not a gesture
    backend->Release({1, 1});
    Step();
    EXPECT_TRUE(Input::PointerEvents().empty());

    backend->Press({10, 10});
    backend->Press({50, 50});  // a second finger
    // Moves the first pointer. The second press adds no Down and does not take over the gesture.
    backend->Drag({12, 14});
    Step();
    EXPECT_EQ(Phases(), (std::vector<P>{P::Down, P::Move}));

    backend->SetFocus(false);
    Step();
    EXPECT_FALSE(Application::isFocused());
    ASSERT_EQ(Phases(), (std::vector<P>{P::Up}));
    // The Up made for the lost focus carries the last drag position, not the ignored press at 50,
    // 50.
    EXPECT_EQ(Input::PointerEvents()[0].position, glm::vec2(12, 14));
    EXPECT_FALSE(Input::GetMouseButton());
}

TEST_F(InputFixture, KeysAreDownForTheFrameTheyArrive) {
    backend->PressKey(Key::Escape);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
}
