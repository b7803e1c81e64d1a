/*
 * Loads a menu screen from a JSON file on a headless backend, steps one frame, and reads the
 * resulting widgets back before tapping two of them. The step comes before the checks because they
 * read laid-out rectangles, and the taps must land on them.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace Engine;

// A screen authored as JSON binds every widget's fields and references and works at once.
TEST(UiAuthored, ScreenFromJsonBindsWidgetsAndTakesTaps) {
    Runtime runtime{std::make_unique<HeadlessBackend>()};
    SceneManager::Register("UiAuthored", [](Scene&) {});
    SceneManager::LoadScene("UiAuthored");
    SceneManager::ApplyPendingLoad();
    auto screen = Template::FromFile(std::string(SHELFMATCH_TEST_DATA_DIR) + "/ui/MenuScreen.json");
    ASSERT_TRUE(screen);
    SceneObject* canvas = Instantiate(*screen);
    ASSERT_TRUE(canvas);
    // The runtime owns the backend; the cast is valid because this test created it as a
    // HeadlessBackend, and it gives access to the simulated input.
    auto& backend = static_cast<HeadlessBackend&>(runtime.backend());
    runtime.Step(1.0f / 60);

    EXPECT_EQ(canvas->GetComponent<Canvas>()->sortOrder, 1);
    auto* play = canvas->Find("Play")->GetComponent<Button>();
    auto* playImage = canvas->Find("Play")->GetComponent<Image>();
    ASSERT_TRUE(play && playImage);
    EXPECT_EQ(play->targetGraphic(), playImage);
    EXPECT_EQ(playImage->type(), Image::Type::Sliced);
    ASSERT_TRUE(playImage->sprite());
    EXPECT_NE(playImage->sprite()->border(), glm::vec4(0));  // read from the sidecar JSON
    auto* label = canvas->Find("Play/Label")->GetComponent<Text>();
    EXPECT_EQ(label->text(), "Play <sprite=\"StarIcon\" index=0>");
    EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);

    auto* music = canvas->Find("Music")->GetComponent<Toggle>();
    EXPECT_FALSE(music->isOn());
    EXPECT_EQ(music->graphic(), canvas->Find("Music/Knob")->GetComponent<Image>());
    EXPECT_EQ(music->graphic()->tint().a, 0.0f);  // off: the knob is hidden

    auto* board = canvas->Find("Board")->GetComponent<RectTransform>();
    EXPECT_NEAR(board->rect().size.x, 1000, 1e-3f);
    EXPECT_NEAR(board->rect().size.y, 500, 1e-3f);

    auto* scroll = canvas->Find("Scroll")->GetComponent<Scrollbar>();
    EXPECT_EQ(scroll->value(), 1.0f);
    // Screen y grows upwards, so at value 1 the handle's upper edge lies at 2340 - 200 = 2140,
    // near the top of the screen.
    EXPECT_NEAR(canvas->Find("Scroll/Handle")->GetComponent<RectTransform>()->ScreenRect().max().y,
                2340 - 200, 1e-3f);

    int clicks = 0;
    play->onClick.AddListener([&] { ++clicks; });
    // Both taps are queued before a single Step, so one frame has to handle two full press and
    // release pairs in order. The first point hits Play and the second Music; a click count of 1
    // shows that the second did not reach Play too.
    backend.Press({540, 285});
    backend.Release({540, 285});
    backend.Press({540, 1470});
    backend.Release({540, 1470});
    runtime.Step(1.0f / 60);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(music->isOn());
}
