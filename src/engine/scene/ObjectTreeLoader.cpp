#include "engine/scene/ObjectTreeLoader.h"

#include <array>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <type_traits>

#include "engine/platform/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/JsonFieldBinder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

namespace Engine {
namespace {

struct AuthoredTransform {
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees
    glm::vec3 scale{1.0f};
    void Bind(FieldBinder& b) {
        b.Optional("position", position);
        b.Optional("rotation", rotation);
        b.Optional("scale", scale);
    }
};

// Object fields other than the name, bound through the same binder as components.
struct AuthoredObject {
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    AuthoredTransform transform;
    void Bind(FieldBinder& b) {
        b.Optional("tag", tag);
        b.Optional("layer", layer);
        b.Optional("active", active);
        b.Optional("transform", transform);
    }
};

std::string Index(const std::string& field, size_t i) {
    return field + "[" + std::to_string(i) + "]";
}
std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}
std::string Member(const std::string& slot, const std::string& key) {
    return slot.empty() ? key : slot + "." + key;
}

class Builder {
public:
    Builder(Scene& scene, bool collect)
        : _scene(scene),
          _collect(collect),
          _scratch(TakeScratch()),
          _refs(_scratch->refs),
          _tops(_scratch->tops) {}
    ~Builder() {
        _refs.clear();
        _tops.clear();
        SpareScratch().push_back(std::move(_scratch));
    }
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;

    // One authored file being built: a template (one root) or a scene file (a list of roots).
    // Nothing here is copied per file (the name is the caller's or the kept template's), so building a
    // template copy with no template copies inside it makes no allocation for its file.
    struct FileCtx {
        const std::string& file;
        bool isScene = false;
        SceneObject* root = nullptr;
        std::vector<SceneObject*> roots;
        const FileCtx* enclosing = nullptr;  // the file this template is copied into, for cycles
        std::string copyOf;                  // where this template is instanced, for errors at run time
        std::shared_ptr<Template> kept;      // the copied template, which owns `file`
        const Template* source = nullptr;    // the template this file is, if it is one
        bool keysChecked = false;            // its keys were checked by an earlier copy
    };

    FileCtx& NewFile(const std::string& file, bool isScene, const FileCtx* enclosing,
                     std::shared_ptr<Template> kept = nullptr, const Template* source = nullptr) {
        if (!source) source = kept.get();
        const bool checked = source && source->keysChecked() && !_collect;
        FileCtx ctx{file, isScene, nullptr, {}, enclosing, {}, std::move(kept), source, checked};
        if (!_first) return _first.emplace(std::move(ctx));
        if (!_files) _files.emplace();
        return _files->emplace_back(std::move(ctx));
    }

    SceneObject* Build(const nlohmann::json& n, FileCtx& ctx, SceneObject* parent,
                       const std::string& parentPath, const std::string& slotField, bool top, bool fileRoot) {
        // Each level of objects (through template copies too) is a few frames of stack.
        if (_depth >= kMaxDepth) {
            Report(AuthoredDataError(ctx.file, parentPath, slotField,
                                     "objects nested deeper than " + std::to_string(kMaxDepth) + " levels"));
            return nullptr;
        }
        struct Deeper {
            int& d;
            explicit Deeper(int& depth) : d(++depth) {}
            ~Deeper() { --d; }
        } deeper(_depth);
        if (!n.is_object()) {
            Report(AuthoredDataError(ctx.file, parentPath, slotField, "wrong type (expected an object)"));
            return nullptr;
        }
        if (n.contains("template"))
            return BuildInstance(n, ctx, parent, parentPath, slotField, top, fileRoot);

        std::string name = "?";
        auto nameIt = n.find("name");
        if (nameIt == n.end() || nameIt->is_null())
            Report(AuthoredDataError(ctx.file, parentPath, Member(slotField, "name"), "missing field"));
        else if (!nameIt->is_string())
            Report(AuthoredDataError(ctx.file, parentPath, Member(slotField, "name"), "wrong type"));
        else
            name = nameIt->get<std::string>();
        std::string& path = PathAt(_depth);
        path.clear();
        if (!parentPath.empty()) (path += parentPath) += '/';
        path += name;

        SceneObject& o = _scene.CreateObject(name, parent);
        if (top) {
            o.SetActive(false);
            _tops.push_back({&o, true});
        }
        if (fileRoot) (ctx.isScene ? ctx.roots.push_back(&o) : void(ctx.root = &o));

        Guarded(ctx.file, path, "", [&] {
            AuthoredObject fields;
            JsonFieldBinder b(n, ctx.file, path, "", nullptr);
            fields.Bind(b);
            if (!ctx.keysChecked) b.CheckUnknownKeys({"name", "components", "children"});
            Apply(o, fields, top);
        });

        if (auto comps = n.find("components"); comps != n.end()) {
            if (!comps->is_array())
                Report(AuthoredDataError(ctx.file, path, "components", "wrong type (expected a list)"));
            else {
                o.ReserveComponents(comps->size());
                for (size_t i = 0; i < comps->size(); ++i) BuildComponent((*comps)[i], ctx, o, path, i);
            }
        }
        if (auto kids = n.find("children"); kids != n.end()) {
            if (!kids->is_array())
                Report(AuthoredDataError(ctx.file, path, "children", "wrong type (expected a list)"));
            else {
                o.ReserveChildren(kids->size());
                for (size_t i = 0; i < kids->size(); ++i)
                    Build((*kids)[i], ctx, &o, path, Index("children", i), false, false);
            }
        }
        return &o;
    }

    void ResolveRefs() {
        for (auto& r : _refs) {
            bool ambiguous = false;
            const std::string& path = *r.path;
            SceneObject* target = Lookup(*r.ctx, path, ambiguous);
            std::string problem;
            if (ambiguous)
                problem = "ambiguous reference '" + path + "': two objects on the path share a name";
            else if (!target)
                problem = "dangling reference '" + path + "'";
            else if (!r.Assign(*target))
                problem = "object '" + path + "' has no component of the referenced type";
            if (!problem.empty())
                Report(InCopy(AuthoredDataError(r.ctx->file, r.objectPath, r.Field(), problem), *r.ctx));
        }
        _refs.clear();
    }

    void Activate() {
        for (auto& [o, active] : _tops)
            if (active) o->SetActive(true);
    }

    // After a build without error: every template in it had only keys its components read.
    void MarkKeysChecked() {
        if (_collect) return;
        if (_first && _first->source) _first->source->MarkKeysChecked();
        if (_files)
            for (const FileCtx& f : *_files)
                if (f.source) f.source->MarkKeysChecked();
    }

    void DiscardAll() {
        for (auto it = _tops.rbegin(); it != _tops.rend(); ++it) _scene.DestroyImmediate(*it->first);
        _tops.clear();
        _refs.clear();
    }

    const std::vector<std::pair<SceneObject*, bool>>& tops() const { return _tops; }
    std::vector<AuthoredProblem>& problems() { return _problems; }

private:
    // A reference waiting for the whole file to be built. Short names stay inside their strings, the
    // authored path is the file's own, and the field's full name is made for an error only.
    struct PendingRef {
        FileCtx* ctx;
        std::string objectPath;
        const std::string* path;
        std::string prefix, name;
        long index;
        std::function<bool(SceneObject&)> assign;
        std::function<bool(size_t, SceneObject&)> assignAt;
        std::string Field() const { return JsonFieldBinder::FieldName(prefix, name, index); }
        bool Assign(SceneObject& o) const { return assignAt ? assignAt(size_t(index), o) : assign(o); }
    };

    // A problem inside a template copy also says where the copy is, when it stops a load. Dry runs leave
    // it out: the template file is checked on its own and the same problem is reported once.
    AuthoredDataError InCopy(const AuthoredDataError& e, const FileCtx& ctx) const {
        if (_collect || ctx.copyOf.empty()) return e;
        return AuthoredDataError(e.file(), e.objectPath(), e.field(),
                                 e.message() + " (in the copy at " + ctx.copyOf + ")");
    }

    void Report(const AuthoredDataError& e) {
        if (!_collect) throw e;
        _problems.push_back({e.file(), e.objectPath(), e.field(), e.message()});
    }

    // Runs one unit of binding; user code may throw anything, which becomes an error naming the place.
    // `field` is the field's name, or a function that makes it (for names wanted only in an error).
    template <class Field, class F>
    void Guarded(const std::string& file, const std::string& path, const Field& field, F&& f) {
        try {
            f();
        } catch (const AuthoredDataError& e) {
            Report(e);
        } catch (const std::exception& e) {
            if constexpr (std::is_invocable_v<const Field&>)
                Report(AuthoredDataError(file, path, field(), e.what()));
            else
                Report(AuthoredDataError(file, path, field, e.what()));
        }
    }

    void Apply(SceneObject& o, const AuthoredObject& f, bool top) {
        o.SetTag(f.tag);
        o.SetLayer(f.layer);
        o.transform().SetLocalPosition(f.transform.position);
        o.transform().SetLocalEulerAngles(f.transform.rotation);
        o.transform().SetLocalScale(f.transform.scale);
        if (top) {
            for (auto& t : _tops)
                if (t.first == &o) t.second = f.active;
        } else {
            o.SetActive(f.active);  // under an inactive top object: no callbacks yet
        }
    }

    // Where a component's references go; lives in BuildComponent's frame while its fields are bound, so
    // the sink captures one pointer and fits in std::function without an allocation.
    struct SinkTarget {
        Builder* builder;
        FileCtx* ctx;
        const std::string* path;
    };
    static JsonFieldBinder::RefSink Sink(const SinkTarget& t) {
        return [t = &t](const JsonFieldBinder::RefRequest& r) {
            t->builder->_refs.push_back(
                PendingRef{t->ctx, *t->path, &r.path, std::string(r.prefix), std::string(r.name), r.index,
                           r.assign ? *r.assign : std::function<bool(SceneObject&)>(),
                           r.assignAt ? *r.assignAt : std::function<bool(size_t, SceneObject&)>()});
        };
    }

    void BuildComponent(const nlohmann::json& c, FileCtx& ctx, SceneObject& o, const std::string& path,
                        size_t i) {
        // The slot's name is made for an error only.
        auto slot = [i] { return Index("components", i); };
        Guarded(ctx.file, path, slot, [&] {
            if (!c.is_object())
                throw AuthoredDataError(ctx.file, path, slot(), "wrong type (expected an object)");
            auto type = c.find("type");
            if (type == c.end()) throw AuthoredDataError(ctx.file, path, slot() + ".type", "missing field");
            if (!type->is_string()) throw AuthoredDataError(ctx.file, path, slot() + ".type", "wrong type");
            const std::string& typeName = type->get_ref<const std::string&>();
            const ComponentRegistry::Entry* entry = ComponentRegistry::Find(typeName);
            if (!entry)
                throw AuthoredDataError(ctx.file, path, slot() + ".type",
                                        "unknown component type '" + typeName + "'");
            bool enabled = true;
            if (auto e = c.find("enabled"); e != c.end() && !FieldReader<bool>::Read(*e, enabled))
                throw AuthoredDataError(ctx.file, path, typeName + ".enabled", "wrong type");
            std::unique_ptr<Component> created = entry->create();
            Component& comp = *created;
            o.AttachComponent(std::move(created));  // the object is inactive in hierarchy: no Awake yet
            if (!enabled) comp.SetEnabled(false);
            const SinkTarget sink{this, &ctx, &path};
            JsonFieldBinder b(c, ctx.file, path, typeName + ".", Sink(sink));
            try {
                entry->bind(comp, b);
                if (!ctx.keysChecked) b.CheckUnknownKeys({"type", "enabled"});
            } catch (const AuthoredDataError&) {
                throw;
            } catch (const std::exception& e) {
                throw AuthoredDataError(ctx.file, path, typeName, e.what());
            }
        });
    }

    SceneObject* BuildInstance(const nlohmann::json& n, FileCtx& ctx, SceneObject* parent,
                               const std::string& parentPath, const std::string& slotField, bool top,
                               bool fileRoot) {
        const std::string field = Member(slotField, "template");
        std::shared_ptr<Template> t;
        const nlohmann::json& ref = n["template"];
        std::string label = parentPath;
        Guarded(ctx.file, parentPath, field, [&] {
            if (!ref.is_string())
                throw AuthoredDataError(ctx.file, parentPath, field, "wrong type (expected a resource path)");
            auto found = Resources::Load<Template>(ref.get<std::string>());
            if (!found)
                throw AuthoredDataError(ctx.file, parentPath, field,
                                        "no template at resource path '" + ref.get<std::string>() + "'");
            // Only a template that may be built is kept: a dry run goes on after the error and would
            // otherwise follow the cycle for ever.
            for (const FileCtx* f = &ctx; f; f = f->enclosing)
                if (f->file == found->file())
                    throw AuthoredDataError(ctx.file, parentPath, field,
                                            "template '" + f->file + "' includes itself");
            t = std::move(found);
        });
        if (!t) return nullptr;
        FileCtx& inner = NewFile(t->file(), false, &ctx, t);
        auto nm = n.find("name");
        inner.copyOf = ctx.file + ": " +
                       Join(parentPath, nm != n.end() && nm->is_string() ? nm->get<std::string>() : "?");
        SceneObject* o = nullptr;
        try {
            o = Build(t->root(), inner, parent, "", "", top, true);
        } catch (const AuthoredDataError& e) {
            throw InCopy(e, inner);
        }
        if (!o) return nullptr;
        if (fileRoot) (ctx.isScene ? ctx.roots.push_back(o) : void(ctx.root = o));

        // Overrides of the instance entry, over the template root's own values.
        std::string name = o->name();
        if (nm != n.end()) {
            if (nm->is_string())
                name = nm->get<std::string>();
            else
                Report(AuthoredDataError(ctx.file, parentPath, Member(slotField, "name"), "wrong type"));
        }
        o->SetName(name);
        std::string& path = PathAt(_depth);
        path.clear();
        if (!parentPath.empty()) (path += parentPath) += '/';
        path += name;
        Guarded(ctx.file, path, "", [&] {
            AuthoredObject f;
            f.tag = o->tag();
            f.layer = o->layer();
            f.active = top ? ActiveOfTop(o) : o->activeSelf();
            f.transform.position = o->transform().localPosition();
            f.transform.rotation = glm::degrees(glm::eulerAngles(o->transform().localRotation()));
            f.transform.scale = o->transform().localScale();
            const glm::quat rotation = o->transform().localRotation();
            JsonFieldBinder b(n, ctx.file, path, "", nullptr);
            f.Bind(b);
            if (!ctx.keysChecked) b.CheckUnknownKeys({"template", "name"});
            Apply(*o, f, top);
            // Keep the template's exact rotation unless the entry sets one.
            if (!n.contains("transform") || !n["transform"].contains("rotation"))
                o->transform().SetLocalRotation(rotation);
        });
        return o;
    }

    bool ActiveOfTop(SceneObject* o) const {
        for (auto& t : _tops)
            if (t.first == o) return t.second;
        return o->activeSelf();
    }

    // Follows a path one name at a time; a name that two siblings share makes the path ambiguous, since
    // which one it meant would depend on the order of the file.
    static SceneObject* Lookup(const FileCtx& ctx, const std::string& path, bool& ambiguous) {
        ambiguous = false;
        // The names between slashes, one at a time (an empty path is one empty name).
        size_t start = 0;
        bool last = false;
        auto next = [&]() -> std::string_view {
            const size_t slash = path.find('/', start);
            const size_t end = slash == std::string::npos ? path.size() : slash;
            std::string_view name(path.data() + start, end - start);
            if (slash == std::string::npos)
                last = true;
            else
                start = slash + 1;
            return name;
        };
        SceneObject* cur = nullptr;
        if (!ctx.isScene) {
            cur = ctx.root;
            if (!cur) return nullptr;
            if (path.empty()) return cur;
        } else {
            cur = Pick(ctx.roots, next(), ambiguous, [](SceneObject* o) { return o; });
        }
        while (cur && !ambiguous && !last)
            cur = Pick(cur->children(), next(), ambiguous, [](auto& o) { return o.get(); });
        return ambiguous ? nullptr : cur;
    }
    template <class List, class Get>
    static SceneObject* Pick(const List& among, std::string_view name, bool& ambiguous, Get get) {
        SceneObject* found = nullptr;
        for (auto& entry : among) {
            SceneObject* o = get(entry);
            if (o->name() != name) continue;
            if (found) ambiguous = true;
            found = o;
        }
        return found;
    }

    static constexpr int kMaxDepth = 64;

    // What a builder needs only while it builds, kept from one builder to the next, so building many
    // small copies (a level's goods) grows no fresh lists or path strings. Builders may nest (an Awake
    // may build a copy): each takes its own.
    struct Scratch {
        std::vector<PendingRef> refs;
        std::vector<std::pair<SceneObject*, bool>> tops;
        std::array<std::string, kMaxDepth + 1> paths;  // the object path being built at each depth
    };
    static std::vector<std::unique_ptr<Scratch>>& SpareScratch() {
        thread_local std::vector<std::unique_ptr<Scratch>> spare;
        return spare;
    }
    static std::unique_ptr<Scratch> TakeScratch() {
        auto& spare = SpareScratch();
        if (spare.empty()) return std::make_unique<Scratch>();
        std::unique_ptr<Scratch> s = std::move(spare.back());
        spare.pop_back();
        return s;
    }
    std::string& PathAt(int depth) { return _scratch->paths[size_t(depth)]; }

    Scene& _scene;
    bool _collect;
    int _depth = 0;
    // Stable addresses: pending references point at their file. The first file (the one being built)
    // is kept inline, the template copies inside it in the deque (made only for those: an empty deque
    // allocates).
    std::optional<FileCtx> _first;
    std::optional<std::deque<FileCtx>> _files;
    std::unique_ptr<Scratch> _scratch;
    std::vector<PendingRef>& _refs;
    std::vector<std::pair<SceneObject*, bool>>& _tops;
    std::vector<AuthoredProblem> _problems;
};

void CheckSceneDoc(const nlohmann::json& doc, const std::string& file) {
    if (!doc.is_object())
        throw AuthoredDataError(file, "", "", "a scene file is a JSON object with \"objects\"");
    auto objects = doc.find("objects");
    if (objects == doc.end()) throw AuthoredDataError(file, "", "objects", "missing field");
    if (!objects->is_array()) throw AuthoredDataError(file, "", "objects", "wrong type (expected a list)");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects" && !it.key().starts_with('_'))
            throw AuthoredDataError(file, "", it.key(), "unknown field");
}

template <class F>
void Run(Builder& b, F&& build) {
    try {
        build();
        b.ResolveRefs();
    } catch (...) {
        b.DiscardAll();
        throw;
    }
}
}  // namespace

nlohmann::json ObjectTreeLoader::ParseFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AuthoredDataError(file, "", "", "cannot be read");
    std::ostringstream ss;
    ss << in.rdbuf();
    try {
        return nlohmann::json::parse(ss.str());
    } catch (const nlohmann::json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." -> from "parse error";
        // a number too large for a double ("1e400") is an out_of_range error of the same parse.
        std::string what = e.what();
        if (size_t close = what.find("] ");
            what.starts_with("[json.exception.") && close != std::string::npos)
            what = what.substr(close + 2);
        throw AuthoredDataError(file, "", "", "does not parse: " + what);
    }
}

SceneObject& ObjectTreeLoader::BuildTree(const nlohmann::json& root, const std::string& file, Scene& scene,
                                         SceneObject* parent, const Template* source) {
    Builder b(scene, false);
    SceneObject* o = nullptr;
    Run(b, [&] {
        o = b.Build(root, b.NewFile(file, false, nullptr, nullptr, source), parent, "", "", true, true);
    });
    b.MarkKeysChecked();
    b.Activate();
    return *o;
}

void ObjectTreeLoader::BuildScene(const nlohmann::json& doc, const std::string& file, Scene& scene) {
    CheckSceneDoc(doc, file);
    Builder b(scene, false);
    Run(b, [&] {
        auto& ctx = b.NewFile(file, true, nullptr);
        const auto& objects = doc["objects"];
        for (size_t i = 0; i < objects.size(); ++i)
            b.Build(objects[i], ctx, nullptr, "", Index("objects", i), true, true);
    });
    b.Activate();
}

void ObjectTreeLoader::LoadSceneFile(const std::string& file, Scene& scene) {
    BuildScene(ParseFile(file), file, scene);
}

namespace {
std::vector<AuthoredProblem> DryRun(const std::function<void(Builder&)>& build) {
    Scene scratch("(validation)", -1);
    Builder b(scratch, true);
    try {
        build(b);
        b.ResolveRefs();
    } catch (const AuthoredDataError& e) {
        b.problems().push_back({e.file(), e.objectPath(), e.field(), e.message()});
    }
    b.DiscardAll();
    return std::move(b.problems());
}
}  // namespace

std::vector<AuthoredProblem> ObjectTreeLoader::CheckTree(const nlohmann::json& root,
                                                         const std::string& file) {
    return DryRun(
        [&](Builder& b) { b.Build(root, b.NewFile(file, false, nullptr), nullptr, "", "", true, true); });
}

std::vector<AuthoredProblem> ObjectTreeLoader::CheckScene(const nlohmann::json& doc,
                                                          const std::string& file) {
    return DryRun([&](Builder& b) {
        CheckSceneDoc(doc, file);
        auto& ctx = b.NewFile(file, true, nullptr);
        const auto& objects = doc["objects"];
        for (size_t i = 0; i < objects.size(); ++i)
            b.Build(objects[i], ctx, nullptr, "", Index("objects", i), true, true);
    });
}

}  // namespace Engine
