#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Observable.h"
#include "game/Config/Fwd.h"
#include "game/Config/ToolType.h"
#include "game/Domain/PrefsKeys.h"

namespace Game::Domain {

// The saved progress: one compact JSON object under "model" in the preferences store, members in
// declaration order. Tool amounts live beside it under "tool<Type>".
class GameModel : public Core::Observable {
public:
    static constexpr const char* _gameModelKey = PrefsKeys::kModel;
    static constexpr const char* _toolKeyPattern = PrefsKeys::kToolPattern;

    int Level = 0;
    int Cash = 0;  // a copy of the Wallet's balance (read at load, written at save); the game reads Wallet
    int Stars = 0;
    int Heart = 0;
    bool IsVibration = false;
    bool IsNoAds = false;
    std::vector<int> GoodsPurchased;

    // The saved model, or a new one with the configuration's defaults when nothing (or nothing
    // readable) is saved. Read data is taken as it stands: members missing from the text keep the
    // values of a fresh model.
    static std::unique_ptr<GameModel> Load(const Config::GameConfig& config);
    void SetDefaults(const Config::GameConfig& config);
    void Save() const;
    // Erases the whole preferences store (every key, not only the model's) and flushes it.
    static void Remove();

    static int LoadToolAmount(Config::ToolType type, int defaultToolAmount);
    static void SaveToolAmount(Config::ToolType type, int amount);
    static std::string ToolKey(Config::ToolType type);

private:
    static std::unique_ptr<GameModel> LoadStored(const Config::GameConfig& config);

public:
    // The saved text form, and its reader. FromJson throws std::runtime_error naming the problem when
    // the text is not a JSON object or a listed member has the wrong type.
    std::string ToJson() const;
    static std::unique_ptr<GameModel> FromJson(std::string_view text);
};

}  // namespace Game::Domain
