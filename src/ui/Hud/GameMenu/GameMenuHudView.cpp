/*
 * Turns clicks on the two engine buttons into the view's own events, so a listener needs no access
 * to the buttons. Binding fills the button pointers, enabling attaches the private handlers and
 * disabling takes them off again.
 */
#include "ui/Hud/GameMenu/GameMenuHudView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Game::UI::Hud {

void GameMenuHudView::OnEnable() {
    // Neither button is checked for null, so both must be bound before the view is enabled.
    _btnSettings->onClick.AddListener(this, &GameMenuHudView::OnSettingsClick);
    _btnLevel->onClick.AddListener(this, &GameMenuHudView::OnLevelClick);
}

void GameMenuHudView::OnDisable() {
    _btnSettings->onClick.RemoveListener(this, &GameMenuHudView::OnSettingsClick);
    _btnLevel->onClick.RemoveListener(this, &GameMenuHudView::OnLevelClick);
}

void GameMenuHudView::OnSettingsClick() {
    // With nobody listening the click is dropped.
    if (SETTINGS_CLICKED.Count() > 0) SETTINGS_CLICKED.Invoke();
}

void GameMenuHudView::OnLevelClick() {
    if (LEVEL_CLICKED.Count() > 0) LEVEL_CLICKED.Invoke();
}

void GameMenuHudView::Bind(Engine::FieldBinder& b) {
    b.Ref("BtnSettings", _btnSettings, true);
    b.Ref("BtnLevel", _btnLevel, true);
    b.Ref("TxtCash", _txtCash);
    b.Ref("TxtStars", _txtStars);
    b.Ref("TxtLevel", _txtLevel);
    b.Ref("TxtHeart", _txtHeart);
}

SHELFMATCH_COMPONENT(Game::UI::Hud::GameMenuHudView);

}  // namespace Game::UI::Hud
