/*
 * Reads one tool's settings from its asset, then checks that the numbers and the stored
 * enumeration values are in range.
 */
#include "game/Config/ToolConfig.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"
#include "engine/ui/Sprite.h"

namespace Game::Config {

void ToolConfig::Bind(Engine::FieldBinder& b) {
    b.Field("Type", Type);
    b.Asset("Icon", Icon);
    b.Field("LevelUnlocked", LevelUnlocked);
    b.Field("Price", Price);
    b.Field("AdsPlacement", AdsPlacement);
    b.Field("RewardAmount", RewardAmount);
    // The ends are the first and last members, so a tool type added after Hint needs this bound
    // moved.
    b.Range("Type", int(Type), int(ToolType::None), int(ToolType::Hint));
    b.Range("LevelUnlocked", LevelUnlocked, 0, 100000);
    b.Range("Price", Price, 0, 1000000000);
    b.Range("AdsPlacement", int(AdsPlacement), int(AdsPlacement::Default), int(AdsPlacement::CashForAds));
    // At least 1, so a purchase or watched ad always grants something.
    b.Range("RewardAmount", RewardAmount, 1, 1000000);
}

SHELFMATCH_ASSET(Game::Config::ToolConfig);

}  // namespace Game::Config
