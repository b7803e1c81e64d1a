#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace Engine;

namespace {
std::vector<std::string> g_log;

// The play area's touch surface, as the game implements it.
struct Surface : Component, IPointerSurface {
    void OnPointerDown(PointerEventData& e) override { Log("down", e); }
    void OnDrag(PointerEventData& e) override { Log("drag", e); }
    void OnPointerUp(PointerEventData& e) override { Log("up", e); }
    static void Log(const char* what, const PointerEventData& e) {
        g_log.push_back(std::string("surface ") + what + " " + std::to_string(int(e.position.x)) + "," +
                        std::to_string(int(e.position.y)));
    }
};

// A game component that follows drags (a draggable card, say).
struct Dragger : Component, IPointerDownHandler, IDragHandler, IEndDragHandler {
    void OnPointerDown(PointerEventData&) override { g_log.push_back("dragger down"); }
    void OnDrag(PointerEventData& e) override {
        g_log.push_back("dragger drag " + std::to_string(int(e.position.x)));
    }
    void OnEndDrag(PointerEventData&) override { g_log.push_back("dragger end"); }
};

struct UiPointer : ::testing::Test {
    std::unique_ptr<Runtime> runtime;
    HeadlessBackend* backend = nullptr;
    Scene* scene = nullptr;
    Canvas* canvas = nullptr;

    void SetUp() override {
        g_log.clear();
        auto b = std::make_unique<HeadlessBackend>();  // 1080 x 2340: one reference unit per pixel
        backend = b.get();
        runtime = std::make_unique<Runtime>(std::move(b));
        SceneManager::Register("UiPointer", [](Scene&) {});
        SceneManager::LoadScene("UiPointer");
        SceneManager::ApplyPendingLoad();
        scene = SceneManager::ActiveScene();
        scene->CreateObject("TouchSurface").AddComponent<Surface>();
        canvas = &scene->CreateObject("Canvas").AddComponent<Canvas>();
    }
    // A button of size w x h centred at (x, y) in pixels from the bottom-left corner.
    Button& MakeButton(const std::string& name, float x, float y, float w = 200, float h = 100,
                       Canvas* on = nullptr) {
        auto& o = scene->CreateObject(name, &(on ? on : canvas)->gameObject());
        auto& img = o.AddComponent<Image>();
        img.rectTransform().anchorMin = img.rectTransform().anchorMax = {0, 0};
        img.rectTransform().anchoredPosition = {x, y};
        img.rectTransform().sizeDelta = {w, h};
        auto& b = o.AddComponent<Button>();
        b.onClick.AddListener([name] { g_log.push_back(name + " click"); });
        return b;
    }
    void Tap(glm::vec2 p) {
        backend->Press(p);
        backend->Release(p);
        Step();
    }
    void Step() { runtime->Step(1.0f / 60); }
};
}  // namespace

TEST_F(UiPointer, TopmostWidgetTakesThePressAndTheSurfaceGetsTheRest) {
    MakeButton("Lower", 500, 500);
    MakeButton("Upper", 550, 500);  // later sibling: drawn over Lower where they overlap
    Step();
    Tap({580, 500});   // both cover this point
    Tap({420, 500});   // only Lower
    Tap({100, 2000});  // no widget
    EXPECT_EQ(g_log, (std::vector<std::string>{"Upper click", "Lower click", "surface down 100,2000",
                                               "surface up 100,2000"}));

    // A higher sort order wins over tree order.
    auto& overlay = scene->CreateObject("Overlay").AddComponent<Canvas>();
    overlay.sortOrder = 5;
    MakeButton("Popup", 500, 500, 200, 100, &overlay);
    auto& under = scene->CreateObject("Under").AddComponent<Canvas>();
    under.sortOrder = -1;
    MakeButton("Behind", 500, 500, 200, 100, &under);
    g_log.clear();
    Tap({500, 500});
    EXPECT_EQ(g_log, (std::vector<std::string>{"Popup click"}));
}

TEST_F(UiPointer, DisabledOrHiddenWidgetsGetNothing) {
    auto& lower = MakeButton("Lower", 500, 500);
    auto& upper = MakeButton("Upper", 500, 500);
    Step();

    upper.SetInteractable(false);
    Tap({500, 500});
    // A greyed-out button still covers what is under it, but does nothing.
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(upper.targetGraphic()->tint(), upper.colors.disabledColor);

    upper.gameObject().SetActive(false);
    Tap({500, 500});
    EXPECT_EQ(g_log, (std::vector<std::string>{"Lower click"}));

    g_log.clear();
    lower.gameObject().GetComponent<Image>()->SetEnabled(false);  // no graphic: nothing to hit
    Tap({500, 500});
    EXPECT_EQ(g_log, (std::vector<std::string>{"surface down 500,500", "surface up 500,500"}));

    g_log.clear();
    scene->Find("TouchSurface")->SetActive(false);
    Tap({500, 500});
    EXPECT_TRUE(g_log.empty());
}

TEST_F(UiPointer, DragAndReleaseFollowThePressAndClicksNeedReleaseOverTheWidget) {
    auto& b = MakeButton("Play", 500, 500);
    Step();
    backend->Press({500, 500});
    Step();
    EXPECT_TRUE(b.isPressed());
    EXPECT_EQ(b.targetGraphic()->tint(), b.colors.pressedColor);
    backend->Drag({900, 900});
    backend->Release({900, 900});  // released off the button: no click
    Step();
    EXPECT_FALSE(b.isPressed());
    EXPECT_TRUE(g_log.empty());

    // A press on the surface keeps the surface even when the pointer passes over a widget.
    backend->Press({100, 100});
    backend->Drag({500, 500});
    backend->Release({500, 500});
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"surface down 100,100", "surface drag 500,500",
                                               "surface up 500,500"}));

    // A game component under the canvas gets drag events once the pointer passes the threshold.
    g_log.clear();
    auto& card = scene->CreateObject("Card", &canvas->gameObject());
    auto& img = card.AddComponent<Image>();
    img.rectTransform().anchorMin = img.rectTransform().anchorMax = {0, 0};
    img.rectTransform().anchoredPosition = {300, 1500};
    card.AddComponent<Dragger>();
    Step();
    backend->Press({300, 1500});
    backend->Drag({303, 1500});  // under the threshold
    backend->Drag({340, 1500});
    backend->Drag({800, 1500});
    backend->Release({800, 1500});
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"dragger down", "dragger drag 340", "dragger drag 800",
                                               "dragger end"}));
}

TEST_F(UiPointer, SimulatedClickAndLabelsRouteToTheirButton) {
    auto& b = MakeButton("Shop", 500, 500);
    auto& label = scene->CreateObject("Label", &b.gameObject()).AddComponent<Text>();
    label.raycastTarget = true;  // even a label that catches the pointer routes to its button
    label.rectTransform().Stretch();
    Step();
    EventSystem::Current()->ClickAt({510, 510});
    EXPECT_EQ(g_log, (std::vector<std::string>{"Shop click"}));
    EXPECT_EQ(EventSystem::Current()->RaycastTop({510, 510}), &label);

    // Scripted drags reach the named object directly, surface or widget.
    g_log.clear();
    PointerEventData e;
    e.position = {700, 800};
    e.dragging = true;
    EventSystem::Current()->DragAt(e, scene->Find("TouchSurface"));
    EventSystem::Current()->EndDragAt(e, scene->Find("TouchSurface"));
    EXPECT_EQ(g_log, (std::vector<std::string>{"surface drag 700,800", "surface up 700,800"}));
}

TEST_F(UiPointer, ToggleScrollbarAndInputFieldRespondToThePointer) {
    auto& tObj = scene->CreateObject("Music", &canvas->gameObject());
    tObj.AddComponent<Image>().rectTransform().anchoredPosition = {-300, 300};
    auto& toggle = tObj.AddComponent<Toggle>();
    std::vector<bool> values;
    toggle.onValueChanged.AddListener([&](bool on) { values.push_back(on); });

    // A vertical scrollbar 1000 units tall centred on the screen, with a handle a tenth of it.
    auto& sObj = scene->CreateObject("Scroll", &canvas->gameObject());
    auto& track = sObj.AddComponent<Image>();
    track.rectTransform().sizeDelta = {60, 1000};
    auto& handleObj = scene->CreateObject("Handle", &sObj);
    auto& handle = handleObj.AddComponent<Image>().rectTransform();
    handle.sizeDelta = {0, 0};
    auto& bar = sObj.AddComponent<Scrollbar>();
    bar.SetHandleRect(&handle);
    bar.SetSize(0.1f);

    auto& fObj = scene->CreateObject("Name", &canvas->gameObject());
    fObj.AddComponent<Image>().rectTransform().anchoredPosition = {0, -800};
    auto& field = fObj.AddComponent<InputField>();
    std::vector<std::string> selected;
    field.onSelect.AddListener([&](const std::string& t) { selected.push_back(t); });
    field.SetTextWithoutNotify("abc");
    Step();

    const glm::vec2 c(540, 1170);
    Tap(c + glm::vec2(-300, 300));
    Tap(c + glm::vec2(-300, 300));
    EXPECT_EQ(values, (std::vector<bool>{false, true}));

    // Track from y = 670 to 1670; the handle's centre travels from 720 to 1620.
    Tap({540, 720 + 900 * 0.25f});
    EXPECT_NEAR(bar.value(), 0.25f, 1e-4f);
    Step();
    EXPECT_NEAR(handle.ScreenRect().center().y, 720 + 900 * 0.25f, 0.01f);
    // Grab the handle and drag it to the top; the value stops at 1.
    backend->Press({540, 945});
    backend->Drag({540, 1300});
    backend->Drag({540, 2200});
    backend->Release({540, 2200});
    Step();
    EXPECT_EQ(bar.value(), 1.0f);

    Tap(c + glm::vec2(0, -800));
    EXPECT_EQ(selected, (std::vector<std::string>{"abc"}));
    EXPECT_TRUE(field.isFocused());
    backend->TypeText("d中\n");  // control characters are dropped in a one-line field
    Step();
    EXPECT_EQ(field.text(), "abcd中");
    backend->PressKey(Key::Backspace);
    Step();
    EXPECT_EQ(field.text(), "abcd");
    Tap({100, 100});  // a press elsewhere ends editing
    EXPECT_FALSE(field.isFocused());
}
