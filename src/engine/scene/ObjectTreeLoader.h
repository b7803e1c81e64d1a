#pragma once
// Builds authored object trees (scene files and templates) into a scene.
//
// File format (JSON; see assets/README.md for the full description):
//   object    = { "name": "Shelf",                      required, the object's name
//                 "tag": "Untagged", "layer": 0,         optional
//                 "active": true,                        optional, the object's own active flag
//                 "transform": { "position": [x, y, z], "rotation": [x, y, z] (Euler degrees),
//                                "scale": [x, y, z] },   optional, local to the parent, each part optional
//                 "components": [ { "type": "ShortName", "enabled": true, ...authored fields } ],
//                 "children": [ object, ... ] }
//             | { "template": "Prefabs/GoodsLayer", and optionally "name", "tag", "layer", "active",
//                 "transform", which override the template root's }
//   template  = object                      (the file's root object)
//   scene     = { "objects": [ object, ... ] }  (the scene's root objects, in order)
// Keys starting with '_' are comments; any other unknown key is an error.
// References between objects of one file are object paths: in a template, names from the file's root
// object, "" being the root itself ("Holders/Holder1"); in a scene file, starting with a root object's
// name ("Canvas/Menu"). A template instance is one more file: references inside it stay inside it, and
// references from the scene into it go through the instance's name. Assets are resource paths.
//
// Loading runs in passes: (1) create every object, component and plain field with the new roots
// inactive, so nothing is awoken; (2) resolve the references; (3) set the roots to their authored active
// flags, so Awake and OnEnable see resolved references. Any problem throws one AuthoredDataError naming
// the file, the object path and the field, after destroying everything that was built.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Fwd.h"
#include "engine/scene/AuthoredDataError.h"

namespace Engine {

struct AuthoredProblem {
    std::string file, objectPath, field, message;
    std::string ToString() const { return AuthoredDataError::Format(file, objectPath, field, message); }
};

class ObjectTreeLoader {
public:
    // Reads and parses a JSON file; throws AuthoredDataError when it cannot be read or does not parse.
    static nlohmann::json ParseFile(const std::string& file);

    // Builds a template's root object (and its subtree) as the last child of parent (a scene root
    // when parent is null) and returns it, activated. `source` is the template the tree is, if any.
    static SceneObject& BuildTree(const nlohmann::json& root, const std::string& file, Scene& scene,
                                  SceneObject* parent, const Template* source = nullptr);
    // Builds a scene file's root objects into the scene.
    static void BuildScene(const nlohmann::json& doc, const std::string& file, Scene& scene);
    static void LoadSceneFile(const std::string& file, Scene& scene);

    // Dry runs: build into a scratch scene without awaking anything, resolve, discard. Every problem is
    // collected (at least the first of each component, object and reference) instead of thrown.
    static std::vector<AuthoredProblem> CheckTree(const nlohmann::json& root, const std::string& file);
    static std::vector<AuthoredProblem> CheckScene(const nlohmann::json& doc, const std::string& file);
};

}  // namespace Engine
