#pragma once
#include "bot/AutoPlayBehaviour.h"

namespace Game::Bot {

// The bot's moves on the publisher's start screen, as a player makes them: accept the privacy panel,
// then press start. It taps the buttons at their screen points with the bot's finger, one tap per
// decision with a short look in between, and does nothing elsewhere.
class PublisherAutoPlayBehaviour : public Game::Bot::AutoPlayBehaviour {
public:
    static constexpr int kOrder = 10;  // before moves on the board; the two never meet in one scene
    static constexpr float kLookSeconds = 0.5f;

    std::string_view Name() const override { return "publisher start screen"; }
    bool Decide(Game::Bot::AutoPlayContext& context) override;

private:
    float _looked = 0;
};

}  // namespace Game::Bot
