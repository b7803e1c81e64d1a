/*
 * Keeps the coin balance as a single integer in the preferences store, with no copy in memory.
 * Credits and debits start from Balance, which runs the one-time merge first, so they build on the
 * older counters' coins instead of overwriting them. Both end in Store, which flushes before it
 * notifies, so a listener that calls Balance already reads the new value.
 */
#include "game/Domain/Wallet.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

#include "core/Log.h"
#include "engine/platform/Prefs.h"
#include "game/Domain/GameModel.h"
#include "game/Domain/PrefsKeys.h"

namespace Game::Domain {
namespace {
long long StoredInt(const char* key, bool& present) {
    // A value of another kind counts as absent, so the merge treats it like a missing counter.
    present = Engine::Prefs::KindOf(key) == Engine::Prefs::Kind::Int;
    return present ? Engine::Prefs::GetInt(key) : 0;
}
}  // namespace

int Wallet::SaturatingSum(long long a, long long b) {
    // The sum is taken in long long so that two int amounts cannot overflow before the cap:
    // INT_MAX and 5 give INT_MAX, -20 and 5 give 5.
    const long long sum = std::max(0LL, a) + std::max(0LL, b);
    return int(std::min<long long>(sum, INT_MAX));
}

void Wallet::MergeOnce() {
    if (Engine::Prefs::HasKey(PrefsKeys::kCashMerged)) return;
    bool hasPublisherCash = false;
    const long long publisherCash = StoredInt(PrefsKeys::kCash, hasPublisherCash);
    bool hasModelCash = false;
    long long modelCash = 0;
    if (Engine::Prefs::KindOf(PrefsKeys::kModel) == Engine::Prefs::Kind::Text) {
        try {
            const std::string text = Engine::Prefs::GetString(PrefsKeys::kModel, "");
            if (!text.empty()) {
                modelCash = GameModel::FromJson(text)->Cash;
                hasModelCash = true;
            }
        } catch (const std::exception& e) {
            // The model loader reports the damaged text; its coins cannot be read, the other counter's can.
            Game::Core::Log::Warning(std::string("wallet: saved model unreadable, its cash not merged: ") +
                                     e.what());
        }
    }
    // A counter that exists but holds 0 still counts as found: a stored 0 with no saved model
    // gives 0, not the 800 starting coins.
    const int balance =
        hasPublisherCash || hasModelCash ? SaturatingSum(publisherCash, modelCash) : kStartBalance;
    Engine::Prefs::SetInt(PrefsKeys::kCash, balance);
    Engine::Prefs::SetInt(PrefsKeys::kCashMerged, 1);
    Engine::Prefs::Save();
}

int Wallet::Balance() {
    MergeOnce();
    return std::max(0, Engine::Prefs::GetInt(PrefsKeys::kCash));
}

void Wallet::Store(int balance) {
    Engine::Prefs::SetInt(PrefsKeys::kCash, balance);
    Engine::Prefs::Save();
    if (ON_CHANGED.Count() > 0) ON_CHANGED.Invoke(balance);
}

void Wallet::Credit(int amount) {
    if (amount < 0) throw std::invalid_argument("wallet: a credit below 0 (" + std::to_string(amount) + ")");
    Store(SaturatingSum(Balance(), amount));
}

bool Wallet::TryDebit(int price) {
    if (price < 0) throw std::invalid_argument("wallet: a price below 0 (" + std::to_string(price) + ")");
    const int balance = Balance();
    if (balance < price) return false;
    Store(balance - price);
    return true;
}

}  // namespace Game::Domain
