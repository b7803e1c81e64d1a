#pragma once
// This folder's classes, declared for headers that only name them.

namespace Game::Core {

class ComponentPoolFactory;
class Context;
template <class TView = void>
class Controller;
class GameStartBehaviour;
class GameStateManager;
class IObservable;
class IObserver;
class Injectable;
class Injector;
template <class TView = void>
class Module;
class Timer;

}  // namespace Game::Core
