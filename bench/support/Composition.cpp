// Every benchmark program runs the game as composed for the real one.
#include "CompositionRoot.h"

namespace {
const bool composed = (App::ComposeGame(), true);
}  // namespace
