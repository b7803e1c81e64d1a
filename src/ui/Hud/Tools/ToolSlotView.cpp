/*
 * Shows one tool and turns presses into requests to its model. OnModelChanged redraws the icon and
 * label from the model, while OnClick counts the goods in the scene and calls FireOnClick if
 * enough remain. The slot itself never changes the amount.
 */
#include "ui/Hud/Tools/ToolSlotView.h"

#include "publisher/LocalizationManager.h"
#include "publisher/LocalizationText.h"

#include <string>

#include "core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/Level/GoodView.h"
#include "ui/Hud/TextFormat.h"

namespace Game::UI::Hud {

void ToolSlotView::OnEnable() {
    _button->onClick.AddListener(this, &ToolSlotView::OnClick);
}

void ToolSlotView::OnDisable() {
    _button->onClick.RemoveListener(this, &ToolSlotView::OnClick);
}

// A null model, as passed when the tools screen hides, leaves the last icon and text in place.
void ToolSlotView::OnModelChanged(Modules::ToolModel* model) {
    if (!model) return;
    Game::Core::Log::Info("物品数量发生改变时");
    // A tool unlocked at level 5 shows its lock and "LVL 5" at level 4, and its icon and amount
    // from level 5 on.
    if (model->Level < model->LevelUnlocked) {
        _icon->SetSprite(model->LockIcon);
        // Both label lambdas copy the number they show, so they don't depend on the model staying
        // alive.
        Publishing::LocalizationText::Show(_textAmount, [level = model->LevelUnlocked] {
            return Publishing::LocalizationManager::Format(kPatternKey, {std::to_string(level)});
        });
    } else {
        _icon->SetSprite(model->Icon);
        Publishing::LocalizationText::Show(_textAmount,
                                           [amount = model->Amount] { return std::to_string(amount); });
    }
}

// Walks the whole active scene, so it is better suited to a press than to every frame. Without an
// active scene the result is 0, and OnClick then does nothing.
int ToolSlotView::CountGoods() const {
    int count = 0;
    const std::string tag = Level::GoodView::kTag;
    if (Engine::Scene* scene = Engine::SceneManager::ActiveScene())
        scene->ForEachObject([&](Engine::SceneObject& o) {
            // Objects already marked destroyed can still be visited and must not count as goods
            // left.
            if (!o.isDestroyed() && o.CompareTag(tag)) ++count;
        });
    return count;
}

void ToolSlotView::OnClick() {
    Game::Core::Log::Info("使用提示");
    const int count = CountGoods();
    Game::Core::Log::Info("剩余瓶子数量：" + std::to_string(count));
    // Three goods are too few and four are enough; a slot without a model ignores the press.
    if (count > 3 && _model) _model->FireOnClick();
}

void ToolSlotView::Bind(Engine::FieldBinder& b) {
    b.Optional("Type", _type);
    b.Ref("Button", _button, true);
    b.Ref("Icon", _icon, true);
    b.Ref("TextAmount", _textAmount, true);
}

SHELFMATCH_COMPONENT(Game::UI::Hud::ToolSlotView);

}  // namespace Game::UI::Hud
