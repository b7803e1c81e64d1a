#pragma once

namespace Game::Domain {

// Every key the game keeps in the preferences store, with what it holds when absent. `GameModel::Remove`
// erases all of them (and anything else in the store).
struct PrefsKeys {
    static constexpr const char* kModel = "model";  // saved model JSON; absent: a new model
    // A saved model that could not be read, kept as it was before the next save replaced it.
    static constexpr const char* kModelUnreadable = "modelUnreadable";
    static constexpr const char* kToolPattern =
        "tool{0}";                                      // int per ToolType name; absent: DefaultToolAmount
    static constexpr const char* kShowInt = "showInt";  // tick date of the next interstitial; absent: now
    // Shop products: the product's ID followed by these.
    static constexpr const char* kScenarioIndexSuffix = "scenarioIndex";        // int; absent: 0
    static constexpr const char* kScenarioDateSuffix = "scenarioDate";          // tick date; absent: now
    static constexpr const char* kAllScenariosDateSuffix = "allScenariosDate";  // tick date; absent: now
    static constexpr const char* kCash = "Cash";  // the coin balance (Wallet); absent: see CashMerged
    static constexpr const char* kCashMerged =
        "cashMerged";  // int 1 once the model's and the shop's cash were merged
    static constexpr const char* kRemoveAdNum =
        "removeAdNum";                              // rewarded videos towards no ads; 0 at first start
    static constexpr const char* kLang = "lang";    // "zh" or "en"
    static constexpr const char* kMusic = "music";  // 1 on, 0 off; 1 written when absent
    static constexpr const char* kSound = "sound";  // sound effects: 1 on, 0 off; absent: on
};

}  // namespace Game::Domain
