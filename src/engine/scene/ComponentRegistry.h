#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/FieldBinder.h"

namespace Engine {

// Maps a component's authored type name to a factory and to the binder of its authored fields.
// This is the one place that plays the role reflection plays in other engines.
class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type;
        std::function<std::unique_ptr<Component>()> create;
        std::function<void(Component&, FieldBinder&)> bind;
    };

    template <class T>
    static bool Register(std::string_view qualifiedName) {
        Add(Entry{ShortName(qualifiedName), std::type_index(typeid(T)), [] { return std::make_unique<T>(); },
                  [](Component& c, FieldBinder& b) {
                      if constexpr (Bindable<T>) static_cast<T&>(c).Bind(b);
                  }});
        return true;
    }
    static const Entry* Find(std::string_view name);
    static const Entry* Find(std::type_index type);
    static std::vector<std::string> Names();
    // Short names that two different types tried to register (the first one kept the name).
    static const std::vector<std::string>& Conflicts();

    // A type registered twice keeps its first entry.
    static void Add(Entry entry);
    // "Game::Gameplay::GameView" -> "GameView": authored files name components without namespaces.
    static std::string ShortName(std::string_view qualified);
};

// Data assets (configuration objects authored as JSON under assets/): default-constructible types
// with `void Bind(FieldBinder&)`, loaded by Resources::Load<T>(path) from "<path>.json".
class AssetTypeRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type;
        std::function<std::shared_ptr<void>(FieldBinder&)> create;
    };
    template <class T>
    static bool Register(std::string_view qualifiedName) {
        Add(Entry{ComponentRegistry::ShortName(qualifiedName), std::type_index(typeid(T)),
                  [](FieldBinder& b) {
                      auto t = std::make_shared<T>();
                      t->Bind(b);
                      return std::static_pointer_cast<void>(t);
                  }});
        return true;
    }
    static const Entry* Find(std::type_index type);
    static const Entry* Find(std::string_view name);
    static const std::vector<std::string>& Conflicts();
    static void Add(Entry entry);
};

}  // namespace Engine

#define SHELFMATCH_CONCAT_INNER(a, b) a##b
#define SHELFMATCH_CONCAT(a, b) SHELFMATCH_CONCAT_INNER(a, b)
// One short declaration next to the class (in its .cpp): SHELFMATCH_COMPONENT(Game::Gameplay::GameView);
#define SHELFMATCH_COMPONENT(Type)                                                    \
    static const bool SHELFMATCH_CONCAT(shelfmatch_component_registered_, __LINE__) = \
        ::Engine::ComponentRegistry::Register<Type>(#Type)
// Likewise for data assets: SHELFMATCH_ASSET(Game::Config::GameConfig);
#define SHELFMATCH_ASSET(Type)                                                    \
    static const bool SHELFMATCH_CONCAT(shelfmatch_asset_registered_, __LINE__) = \
        ::Engine::AssetTypeRegistry::Register<Type>(#Type)
