#pragma once
#include "engine/Fwd.h"
#include "engine/scene/FieldBinder.h"
#include "game/Config/ToolType.h"
#include "gameplay/Modules/ToolModel.h"
#include "ui/BaseHudWithModel.h"

namespace Game::UI::Hud {

// A tool's button on the gameplay screen: its icon and amount, or the lock and "LVL n" below the level
// that unlocks it. A press counts only while more than three goods are left.
class ToolSlotView : public UI::BaseHudWithModel<Modules::ToolModel> {
public:
    static constexpr const char* kPatternKey = "tool_locked";  // "LVL {0}", "{0}级"

    Config::ToolType Type() const { return _type; }
    Engine::Button* Button() const { return _button; }
    Engine::Text* TextAmount() const { return _textAmount; }
    Engine::Image* Icon() const { return _icon; }

    void OnClick();
    void OnEnable() override;
    void OnDisable() override;
    void OnModelChanged(Modules::ToolModel* model) override;
    void Bind(Engine::FieldBinder& b);

    // Good objects in the scene (front, back and merging ones).
    int CountGoods() const;

private:
    Config::ToolType _type = Config::ToolType::Hint;
    Engine::Button* _button = nullptr;
    Engine::Image* _icon = nullptr;
    Engine::Text* _textAmount = nullptr;
};

}  // namespace Game::UI::Hud
