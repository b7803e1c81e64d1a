#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "game/Config/GoodConfig.h"

namespace Game::Config {

// Goods by ID, iterated in insertion order (the order the level generator deals kinds in).
// Assigning an existing ID replaces its good in place.
class GoodConfigMap {
public:
    using Entry = std::pair<int, std::shared_ptr<GoodConfig>>;

    void Set(int id, std::shared_ptr<GoodConfig> good) {
        for (auto& e : _entries)
            if (e.first == id) {
                e.second = std::move(good);
                return;
            }
        _entries.emplace_back(id, std::move(good));
    }
    GoodConfig* Find(int id) const {
        for (auto& e : _entries)
            if (e.first == id) return e.second.get();
        return nullptr;
    }
    bool Contains(int id) const { return Find(id) != nullptr; }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
};

}  // namespace Game::Config
