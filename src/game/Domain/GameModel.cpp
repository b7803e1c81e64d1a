/*
 * Keeps the player's progress as JSON text in the preferences store, and tool amounts under keys
 * of their own. Load takes the stored text through FromJson, or falls back to the configured
 * defaults when there is none or it cannot be read. Cash belongs to the wallet: its balance
 * overrides the model's figure on both loading and saving. Save and SaveToolAmount flush the store
 * at once.
 */
#include "game/Domain/GameModel.h"

#include <climits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "core/Log.h"
#include "engine/platform/Prefs.h"
#include "game/Config/GameConfig.h"
#include "game/Domain/Wallet.h"

namespace Game::Domain {
namespace {
using nlohmann::json;

// An int, or nothing. A number above 2^63 is stored unsigned: reading it as signed would wrap it into range.
std::optional<int> AsInt(const json& v) {
    // Tested first because is_number_integer is also true for unsigned values. 2147483648 is one
    // above INT_MAX and gives nothing, as does a fraction such as 1.5.
    if (v.is_number_unsigned()) {
        const auto n = v.get<unsigned long long>();
        if (n <= unsigned(INT_MAX)) return int(n);
    } else if (v.is_number_integer()) {
        const auto n = v.get<long long>();
        if (n >= INT_MIN && n <= INT_MAX) return int(n);
    }
    return std::nullopt;
}

int ReadInt(const json& j, const char* name) {
    // The at() call throws when the member is absent, so callers test contains first.
    if (auto n = AsInt(j.at(name))) return *n;
    throw std::runtime_error(std::string("saved model: member ") + name + " is not an int");
}

bool ReadBool(const json& j, const char* name) {
    const json& v = j.at(name);
    if (!v.is_boolean())
        throw std::runtime_error(std::string("saved model: member ") + name + " is not a bool");
    return v.get<bool>();
}
}  // namespace

std::string GameModel::ToJson() const {
    // The ordered type writes members in the order they are set here; plain json would sort them
    // by name.
    nlohmann::ordered_json j;
    j["Level"] = Level;
    j["Cash"] = Cash;
    j["Stars"] = Stars;
    j["Heart"] = Heart;
    j["IsVibration"] = IsVibration;
    j["IsNoAds"] = IsNoAds;
    j["GoodsPurchased"] = GoodsPurchased;
    return j.dump();
}

// A member missing from the text keeps the value of a new GameModel, while one of the wrong type
// throws and rejects the whole text. LoadStored catches that.
std::unique_ptr<GameModel> GameModel::FromJson(std::string_view text) {
    const json j = json::parse(text.begin(), text.end());
    if (!j.is_object()) throw std::runtime_error("saved model: the text is not a JSON object");
    auto model = std::make_unique<GameModel>();
    GameModel& m = *model;
    if (j.contains("Level")) m.Level = ReadInt(j, "Level");
    if (j.contains("Cash")) m.Cash = ReadInt(j, "Cash");
    if (j.contains("Stars")) m.Stars = ReadInt(j, "Stars");
    if (j.contains("Heart")) m.Heart = ReadInt(j, "Heart");
    if (j.contains("IsVibration")) m.IsVibration = ReadBool(j, "IsVibration");
    if (j.contains("IsNoAds")) m.IsNoAds = ReadBool(j, "IsNoAds");
    if (j.contains("GoodsPurchased")) {
        const json& list = j.at("GoodsPurchased");
        if (!list.is_array()) throw std::runtime_error("saved model: member GoodsPurchased is not an array");
        for (const json& id : list) {
            auto n = AsInt(id);
            if (!n) throw std::runtime_error("saved model: GoodsPurchased holds a value that is not an int");
            m.GoodsPurchased.push_back(*n);
        }
    }
    return model;
}

std::unique_ptr<GameModel> GameModel::Load(const Config::GameConfig& config) {
    auto model = LoadStored(config);
    // Replaces the cash from the saved text or the defaults alike.
    model->Cash = Wallet::Balance();
    return model;
}

std::unique_ptr<GameModel> GameModel::LoadStored(const Config::GameConfig& config) {
    // Declared outside the try so that the handler can tell whether any text was read and keep a
    // copy of it.
    std::string text;
    try {
        // Thrown before the text is read, so for a number the handler logs the error and keeps no
        // copy.
        if (Engine::Prefs::KindOf(_gameModelKey) == Engine::Prefs::Kind::Int)
            throw std::runtime_error(
                "saved model: the preferences key \"model\" holds a number, not the model's text");
        text = Engine::Prefs::GetString(_gameModelKey, "");
        if (!text.empty()) return FromJson(text);
    } catch (const std::exception& e) {
        Game::Core::Log::Exception(e);
        // The next save replaces the damaged text; a copy stays, so a player's progress can be mended.
        if (!text.empty()) {
            // One key holds the copy, so a later unreadable text replaces an earlier one.
            Engine::Prefs::SetString(PrefsKeys::kModelUnreadable, text);
            Game::Core::Log::Info(std::string("saved model kept as \"") + PrefsKeys::kModelUnreadable + "\"");
        }
    }
    auto model = std::make_unique<GameModel>();
    model->SetDefaults(config);
    return model;
}

void GameModel::SetDefaults(const Config::GameConfig& config) {
    Level = config.DefaultLevel;
    Cash = config.DefaultCash;
    Stars = 0;
    Heart = 0;
    IsVibration = true;
    IsNoAds = false;
}

// Works on a copy, so this model's own Cash stays as it was. A failure is logged and not passed
// on, so the caller is not told.
void GameModel::Save() const {
    try {
        // The balance is the wallet's; the model's copy is refreshed so the saved text tells the truth.
        GameModel copy = *this;
        copy.Cash = Wallet::Balance();
        Engine::Prefs::SetString(_gameModelKey, copy.ToJson());
        // Progress is flushed at once: a crash before the store's next flush would otherwise lose it.
        Engine::Prefs::Save();
    } catch (const std::exception& e) {
        Game::Core::Log::Exception(e);
    }
}

void GameModel::Remove() {
    // Clears the whole store, tool amounts and any kept unreadable text included, not just the
    // model's key.
    Engine::Prefs::DeleteAll();
    Engine::Prefs::Save();
}

std::string GameModel::ToolKey(Config::ToolType type) {
    std::string key = _toolKeyPattern;
    // Puts the type's name in place of the three characters "{0}", giving each tool its own key.
    // The pattern must contain them: otherwise find returns npos and replace throws.
    key.replace(key.find("{0}"), 3, Config::ToString(type));
    return key;
}

int GameModel::LoadToolAmount(Config::ToolType type, int defaultToolAmount) {
    // The default is only returned, not stored, so a tool without a saved amount follows the value
    // passed in.
    return Engine::Prefs::GetInt(ToolKey(type), defaultToolAmount);
}

void GameModel::SaveToolAmount(Config::ToolType type, int amount) {
    Engine::Prefs::SetInt(ToolKey(type), amount);
    Engine::Prefs::Save();
}

}  // namespace Game::Domain
