#pragma once

namespace Game::Config {

// Which ad proxy the ads manager builds; any other stored value builds the fake one.
enum class AdsProviderType { Fake = 0, Applovin = 1, AdMob = 2 };

}  // namespace Game::Config
