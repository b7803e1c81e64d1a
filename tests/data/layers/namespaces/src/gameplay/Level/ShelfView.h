// A folder's code in its own namespace: fine.
namespace Game::Level {

class ShelfView {};

}  // namespace Game::Level
