#include "engine/scene/ComponentRegistry.h"

#include <algorithm>

namespace Engine {
namespace {
// Filled during static initialisation, read afterwards; function statics avoid the init-order trap.
std::vector<ComponentRegistry::Entry>& Components() {
    static std::vector<ComponentRegistry::Entry> entries;
    return entries;
}
std::vector<AssetTypeRegistry::Entry>& AssetTypes() {
    static std::vector<AssetTypeRegistry::Entry> entries;
    return entries;
}
}  // namespace

std::string ComponentRegistry::ShortName(std::string_view qualified) {
    size_t colon = qualified.rfind(':');
    return std::string(colon == std::string_view::npos ? qualified : qualified.substr(colon + 1));
}

void ComponentRegistry::Add(Entry entry) {
    if (Find(entry.type) || Find(std::string_view(entry.name))) return;  // first registration wins
    Components().push_back(std::move(entry));
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    for (auto& e : Components())
        if (e.name == name) return &e;
    return nullptr;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::type_index type) {
    for (auto& e : Components())
        if (e.type == type) return &e;
    return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (auto& e : Components()) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
}

void AssetTypeRegistry::Add(Entry entry) {
    if (Find(entry.type) || Find(std::string_view(entry.name))) return;
    AssetTypes().push_back(std::move(entry));
}

const AssetTypeRegistry::Entry* AssetTypeRegistry::Find(std::type_index type) {
    for (auto& e : AssetTypes())
        if (e.type == type) return &e;
    return nullptr;
}

const AssetTypeRegistry::Entry* AssetTypeRegistry::Find(std::string_view name) {
    for (auto& e : AssetTypes())
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace Engine
