#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

using namespace Engine;

namespace {
struct UiText : ::testing::Test {
    Runtime runtime{std::make_unique<HeadlessBackend>()};
    Scene* scene = nullptr;
    Text* label = nullptr;
    void SetUp() override {
        SceneManager::Register("UiText", [](Scene&) {});
        SceneManager::LoadScene("UiText");
        SceneManager::ApplyPendingLoad();
        scene = SceneManager::ActiveScene();
        auto& canvas = scene->CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        label = &scene->CreateObject("Label", &canvas).AddComponent<Text>();
        label->SetFontSize(40);
        Resize(2000, 400);
    }
    void Resize(float w, float h) {
        label->rectTransform().sizeDelta = {w, h};
        runtime.Step(1.0f / 60);
    }
    struct Counts {
        int glyphs = 0, sprites = 0;
    };
    Counts Build() {
        Counts c;
        for (auto& r : label->Mesh().ranges) {
            if (r.texture.glyphs) c.glyphs += int(r.count / 6);
            if (r.texture.texture) c.sprites += int(r.count / 6);
        }
        return c;
    }
};
}  // namespace

TEST_F(UiText, RichMarkupBecomesGlyphsAndInlineSprites) {
    label->SetText("Hi <sprite=\"StarIcon\" index=0> 中文 <color=#FF0000FF>red</color>");
    Counts c = Build();
    EXPECT_EQ(c.glyphs, 2 + 2 + 3);  // spaces draw nothing
    EXPECT_EQ(c.sprites, 1);

    // Broken markup shows as typed; an unknown sprite draws nothing; neither throws.
    label->SetText("<color=#ZZ>x</color> <sprite=\"NoSuchIcon\" index=0>");
    c = Build();
    EXPECT_EQ(c.glyphs, int(std::string("<color=#ZZ>x</color>").size()));
    EXPECT_EQ(c.sprites, 0);

    label->SetRichText(false);
    label->SetText("<sprite=\"StarIcon\">");
    EXPECT_EQ(Build().glyphs, int(std::string("<sprite=\"StarIcon\">").size()));
}

TEST_F(UiText, WrapsAtSpacesAndBetweenChineseCharactersAndBestFitShrinks) {
    label->SetText("中");
    Build();
    const float oneLine = label->renderedSize().y;
    const float charWidth = label->renderedSize().x;

    // Ten Chinese characters in a box four wide: three lines, none wider than the box.
    Resize(charWidth * 4.5f, 2000);
    label->SetText("收集三颗星收集三颗星");
    Build();
    EXPECT_GT(label->renderedSize().y, oneLine * 2.5f);
    EXPECT_LT(label->renderedSize().y, oneLine * 3.6f);
    EXPECT_LE(label->renderedSize().x, charWidth * 4.5f);

    // English breaks between words: "aaaa bbbb" in a box a bit wider than one word gives two lines.
    label->SetText("aaaa");
    Build();
    const float word = label->renderedSize().x;
    Resize(word * 1.3f, 2000);
    label->SetText("aaaa bbbb");
    Build();
    EXPECT_NEAR(label->renderedSize().x, word, word * 0.15f);
    EXPECT_GT(label->renderedSize().y, oneLine * 1.5f);

    // A word longer than the box is cut rather than overflowing or looping.
    Resize(word * 0.5f, 2000);
    label->SetText("aaaaaaaa");
    Build();
    EXPECT_LE(label->renderedSize().x, word * 0.5f + 1);

    // Best fit lowers the size until the text fits the box.
    Resize(charWidth * 3, oneLine);
    label->SetText("收集三颗星收集三颗星");
    label->SetBestFit(true, 8, 40);
    Build();
    EXPECT_LT(label->renderedFontSize(), 40);
    EXPECT_LE(label->renderedSize().y, oneLine + 0.5f);
}

TEST_F(UiText, ChangesToColourOrBoxRebuildTheMesh) {
    label->SetText("aaaa bbbb");
    Build();
    const float wide = label->renderedSize().y;
    label->SetColor({0, 0, 1, 1});
    EXPECT_EQ(label->Mesh().vertices[0].color, PackColor({0, 0, 1, 1}));
    Resize(label->renderedSize().x * 0.7f, 400);  // the box narrows: the words wrap
    Build();
    EXPECT_GT(label->renderedSize().y, wide * 1.5f);
}
