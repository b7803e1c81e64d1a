/*
 * Turns configured tools into models and handles their use. Initialize gives each model its stored
 * amount, listens to its click and publishes a raw pointer in the level manager's ToolsMap, while
 * _models keeps ownership. A click reaches OnTryTool, which ignores locked tools, asks for a
 * purchase when none are left, or runs the hint and then charges for it.
 */
#include "gameplay/Modules/ToolsModule.h"

#include "core/ActionExtensions.h"
#include "core/Utilities/ListUtils.h"
#include "game/Config/GameConfig.h"
#include "game/Config/ToolConfig.h"
#include "game/Domain/GameModel.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/ResourcesManager.h"
#include "gameplay/Level/GoodSlotView.h"
#include "gameplay/Level/GoodView.h"
#include "gameplay/Level/LevelView.h"
#include "gameplay/Level/ShelfView.h"
#include "gameplay/LevelManager.h"
#include "gameplay/Modules/ToolModel.h"

namespace Game::Modules {

ToolsModule::ToolsModule() = default;
ToolsModule::~ToolsModule() = default;

void ToolsModule::Initialize() {
    auto lockIcon = _resourcesManager->LoadLockIcon();
    for (const auto& config : _config->ToolConfigs) {
        if (!config) continue;
        const int amount = Domain::GameModel::LoadToolAmount(config->Type, _config->DefaultToolAmount);
        auto model =
            std::make_unique<Modules::ToolModel>(*config, amount, _levelManager->Model.Level, lockIcon);
        model->ON_CLICK.Add(Core::Callback(this, &ToolsModule::OnTryTool));
        _levelManager->ToolsMap[config->Type] = model.get();
        _models.push_back(std::move(model));
    }
}

void ToolsModule::Dispose() {
    // Listeners are told first, while the models and ToolsMap still exist. The map is emptied next
    // because its pointers would dangle once _models is cleared.
    Core::ActionExtensions::SafeInvoke(ON_DISPOSING);
    _levelManager->ToolsMap.clear();
    for (auto& model : _models) model->ON_CLICK.Remove(Core::Callback(this, &ToolsModule::OnTryTool));
    _models.clear();
}

void ToolsModule::OnTryTool(Modules::ToolModel* model) {
    if (!model->IsUnlocked()) return;
    if (model->Amount <= 0) {
        Core::ActionExtensions::SafeInvoke(ON_PURCHASE_ASKED, model);
        return;
    }
    // A hint that finds no three matching goods costs nothing.
    if (!ProceedHintTool()) return;
    model->Amount -= 1;
    // The new amount is saved before observers are notified.
    Domain::GameModel::SaveToolAmount(model->Type, model->Amount);
    model->SetChanged();
}

bool ToolsModule::ProceedHintTool() {
    // Kinds in the order first met, shelf by shelf and slot by slot; only the front rows count.
    std::vector<std::pair<int, std::vector<Level::GoodSlotView*>>> byKind;
    for (Level::ShelfView* shelf : _levelView->Shelves()) {
        for (const auto& [slot, good] : shelf->FrontGoodsMap) {
            if (!good || good->gameObject().isDestroyed()) continue;
            auto it = std::find_if(byKind.begin(), byKind.end(),
                                   [id = good->ID](auto& e) { return e.first == id; });
            if (it == byKind.end()) {
                byKind.push_back({good->ID, {}});
                // push_back may reallocate and invalidate iterators, so the new entry is looked up
                // again.
                it = byKind.end() - 1;
            }
            it->second.push_back(slot);
        }
    }
    std::vector<Level::GoodSlotView*>* chosen = nullptr;
    // The strict comparison keeps the earlier kind on a tie: counts of 3, 5 and 5 choose the
    // second. The pointer into byKind stays valid because nothing is added after this loop.
    for (auto& [id, slots] : byKind)
        if (slots.size() >= 3 && (!chosen || slots.size() > chosen->size())) chosen = &slots;
    if (!chosen) return false;
    // Shuffling first makes the three slots taken below a random pick from the chosen kind.
    Core::ListUtils::Shuffle(*chosen);
    const Gameplay::LevelManager::SlotList slotsToKill(chosen->begin(), chosen->begin() + 3);
    _levelManager->FireExecuteHintTool(slotsToKill);
    return true;
}

}  // namespace Game::Modules
