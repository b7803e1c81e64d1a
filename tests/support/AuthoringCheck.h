#pragma once
// What the scene check says about a component authored without its fields.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/ObjectTreeLoader.h"

namespace TestSupport {

// The fields the check reports missing on a bare component of `type`, one at a time: each reported field is
// then given a value (a name of no object, for a reference) and the check runs again, until none is missing
// or a field's value itself is refused. `given` holds fields that need a real value (an asset's path).
inline std::vector<std::string> MissingFields(const std::string& type,
                                              nlohmann::json given = nlohmann::json::object()) {
    given["type"] = type;
    nlohmann::json tree = {{"name", "R"}, {"components", nlohmann::json::array({given})}};
    std::vector<std::string> fields;
    for (int round = 0; round < 32; ++round) {
        std::string next;
        for (const auto& p : Engine::ObjectTreeLoader::CheckTree(tree, "Authored.json"))
            if (p.message.find("missing field") != std::string::npos) {
                next = p.field.substr(p.field.find('.') + 1);
                break;
            }
        if (next.empty() || std::find(fields.begin(), fields.end(), next) != fields.end()) break;
        fields.push_back(next);
        tree["components"][0][next] = "Gone";
    }
    std::sort(fields.begin(), fields.end());
    return fields;
}

}  // namespace TestSupport
