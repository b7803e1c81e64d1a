// A new player's first minutes: from an empty data folder through the start screens, the tutorial and
// the first two levels, played by the bot following the hand.
#include "e2e/support/WholeGame.h"

using namespace WholeGameSupport;

namespace {

TEST_F(WholeGame, TutorialAutoplayFromAnEmptyFolderTeachesBothStepsAndReachesLevelThree) {
    std::string out = Play("--autoplay --levels 3 --frames 60000");
    ExpectInOrder(out, {"Scene loaded: Gameplay", "Change state Game::States::GameTutorialState",
                        "TutorialManager. Complete: step_1", "TutorialManager. Complete: step_2",
                        "Level: 1 Nominal:", "Level: 2 Nominal:", "AutoPlayer: ended 3 levels, quitting"});
    EXPECT_EQ(Count(out, "TutorialManager. Complete: "), 2u) << out;
    ExpectInOrder(Analytics(1), {R"("name":"tutorial_step_0")", R"("name":"tutorial_step_1")"});
    EXPECT_EQ(Pref("model").rfind(R"({"Level":3,)", 0), 0u) << Pref("model");
}

}  // namespace
