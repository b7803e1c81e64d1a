#pragma once
#include "core/OneListener.h"

namespace Game::Domain {

// The player's one coin balance, kept in the preferences store under "Cash" and flushed at every change.
// Every counter shows it, every purchase is checked against it and every reward lands in it, from any
// scene: the start screen has no saved model loaded, so the balance lives beside the model, not in it.
// It never goes below 0 and saturates at the int maximum; a stored value below 0 reads as 0.
//
// Older stores kept two counters: the saved model's "Cash" and the publisher shop's "Cash". The first
// use of a store without the "cashMerged" marker adds the two (each read as 0 when absent or below 0,
// saturating) into "Cash" and sets the marker, so neither counter's coins are lost; a fresh store
// starts at StartBalance, the welcome coins the start screen's shop has always given. After the merge
// the model's "Cash" member is only a copy written at each model save.
class Wallet {
public:
    static constexpr int kStartBalance = 800;

    // Raised with the new balance after every change, from whichever scene made it.
    static inline Core::OneListener<int> ON_CHANGED;

    static int Balance();
    // Adds `amount` (at least 0), saturating at the int maximum.
    static void Credit(int amount);
    // Takes `price` (at least 0) when the balance covers it and returns true; otherwise changes nothing
    // and returns false.
    static bool TryDebit(int price);

    // (a + b) kept within [0, INT_MAX], each part read as 0 below 0.
    static int SaturatingSum(long long a, long long b);

private:
    static void MergeOnce();
    static void Store(int balance);
};

}  // namespace Game::Domain
