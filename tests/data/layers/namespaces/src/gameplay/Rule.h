// A rule filed in gameplay/ but written into the screens' namespace, naming a class by its own forward
// declaration: the check must refuse both.
namespace Game::UI {

class ShelfView;

}  // namespace Game::UI
