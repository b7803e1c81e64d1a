#include "engine/scene/ComponentRegistry.h"

#include <map>
#include <string_view>
#include <unordered_map>

namespace Engine {
namespace {
// Filled during static initialisation, read afterwards; function statics avoid the init-order trap.
// Maps keep entries at stable addresses while later registrations arrive.
template <class E>
struct Table {
    std::map<std::string, E, std::less<>> byName;
    // The same entries hashed by the map's own key strings: every authored component is looked up.
    std::unordered_map<std::string_view, const E*> hashed;
    std::unordered_map<std::type_index, std::string> nameByType;
    std::vector<std::string> conflicts;
};
Table<ComponentRegistry::Entry>& Components() {
    static Table<ComponentRegistry::Entry> t;
    return t;
}
Table<AssetTypeRegistry::Entry>& AssetTypes() {
    static Table<AssetTypeRegistry::Entry> t;
    return t;
}

template <class E>
void AddTo(Table<E>& t, E entry) {
    if (t.nameByType.count(entry.type)) return;  // registered twice: first registration wins
    if (t.byName.count(entry.name)) {
        // Two types with one short name: authored files could not tell them apart. Throwing here would
        // end the program before main, so the first stays and the validator reports the clash.
        t.conflicts.push_back(entry.name);
        return;
    }
    t.nameByType.emplace(entry.type, entry.name);
    std::string name = entry.name;
    auto it = t.byName.emplace(std::move(name), std::move(entry)).first;
    t.hashed.emplace(std::string_view(it->first), &it->second);
}
template <class E>
const E* FindIn(const Table<E>& t, std::string_view name) {
    auto it = t.hashed.find(name);
    return it == t.hashed.end() ? nullptr : it->second;
}
template <class E>
const E* FindIn(const Table<E>& t, std::type_index type) {
    auto it = t.nameByType.find(type);
    return it == t.nameByType.end() ? nullptr : FindIn(t, std::string_view(it->second));
}
}  // namespace

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    return FindIn(Components(), name);
}
const ComponentRegistry::Entry* ComponentRegistry::Find(std::type_index type) {
    return FindIn(Components(), type);
}
std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (auto& [name, e] : Components().byName) names.push_back(name);
    return names;  // sorted: the map's order
}
void ComponentRegistry::Add(Entry entry) {
    AddTo(Components(), std::move(entry));
}
const std::vector<std::string>& ComponentRegistry::Conflicts() {
    return Components().conflicts;
}

std::string ComponentRegistry::ShortName(std::string_view qualified) {
    // Drop spaces a macro argument may carry, then everything up to the last "::".
    std::string s;
    for (char c : qualified)
        if (c != ' ') s += c;
    size_t colon = s.rfind(':');
    return colon == std::string::npos ? s : s.substr(colon + 1);
}

const AssetTypeRegistry::Entry* AssetTypeRegistry::Find(std::type_index type) {
    return FindIn(AssetTypes(), type);
}
const AssetTypeRegistry::Entry* AssetTypeRegistry::Find(std::string_view name) {
    return FindIn(AssetTypes(), name);
}
void AssetTypeRegistry::Add(Entry entry) {
    AddTo(AssetTypes(), std::move(entry));
}
const std::vector<std::string>& AssetTypeRegistry::Conflicts() {
    return AssetTypes().conflicts;
}

}  // namespace Engine
