// The saved model's reader: any text either fails with an exception (logged by the game, which then
// uses defaults) or gives a model whose own text reads back to the same model and the same text.
#include <stdexcept>

#include "FuzzSupport.h"
#include "game/Domain/GameModel.h"

using Game::Domain::GameModel;

namespace {
bool Same(const GameModel& a, const GameModel& b) {
    return a.Level == b.Level && a.Cash == b.Cash && a.Stars == b.Stars && a.Heart == b.Heart &&
           a.IsVibration == b.IsVibration && a.IsNoAds == b.IsNoAds && a.GoodsPurchased == b.GoodsPurchased;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::QuietLog();
    const std::string text = Fuzz::Text(data, size);
    std::unique_ptr<GameModel> model;
    try {
        model = GameModel::FromJson(text);
    } catch (const std::exception&) {
        return 0;  // reported and replaced by defaults in the game
    }
    const std::string saved = model->ToJson();
    std::unique_ptr<GameModel> back;
    try {
        back = GameModel::FromJson(saved);
    } catch (const std::exception& e) {
        Fuzz::Broken("model", std::string("its own text does not read back: ") + e.what() + ": " + saved);
    }
    FUZZ_CHECK("model", Same(*model, *back), "read back differs: " + saved);
    FUZZ_CHECK("model", back->ToJson() == saved, "second text differs: " + saved);
    return 0;
}
