#pragma once
#include <concepts>
#include <cstdio>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Fwd.h"
#include "engine/render/Color.h"

namespace Engine {

// Types whose authored form is an object of fields: they declare `void Bind(FieldBinder&)`.
template <class T>
concept Bindable = requires(T& t, FieldBinder& b) {
    t.Bind(b);
};

// Reads one plain value from JSON; returns false when the JSON has the wrong type.
// Specialised for bool, integers, floats, enums (as integers), std::string, glm vectors,
// glm::quat (Euler degrees [x, y, z]), Color ("#RRGGBB[AA]" or [r, g, b, a]) and std::vector of these.
template <class T, class = void>
struct FieldReader;

// What a component, a data asset or a nested authored struct sees of its authored fields.
// The same binder type serves loading scenes, templates and data assets, and the asset validator:
// every problem names the file, the object path and the field.
class FieldBinder {
public:
    virtual ~FieldBinder() = default;

    // A value that must be present and well typed.
    template <class T>
    void Field(std::string_view name, T& value) {
        BindValue(name, value, true);
    }
    // A value that keeps its default when absent (a wrong type is still an error).
    template <class T>
    void Optional(std::string_view name, T& value) {
        BindValue(name, value, false);
    }
    // A reference to a component of exact type C on an object of the same file, written as the object's
    // path from the file's root object ("" is the root itself; "Shelves/Shelf1"). null is allowed unless
    // required. References are resolved after the whole file is built, so forward references work.
    template <class C>
    void Ref(std::string_view name, C*& target, bool required = false) {
        target = nullptr;
        BindRef(name, required, [&target](SceneObject& o) { return AssignComponent(o, target); });
    }
    template <class C, class Alloc>
    void Refs(std::string_view name, std::vector<C*, Alloc>& targets, bool required = false) {
        targets.clear();
        BindRefList(
            name, required, [&targets](size_t count) { targets.assign(count, nullptr); },
            [&targets](size_t i, SceneObject& o) { return AssignComponent(o, targets[i]); });
    }
    void ObjectRef(std::string_view name, SceneObject*& target, bool required = false) {
        target = nullptr;
        BindRef(name, required, [&target](SceneObject& o) {
            target = &o;
            return true;
        });
    }
    template <class Alloc>
    void ObjectRefs(std::string_view name, std::vector<SceneObject*, Alloc>& targets, bool required = false) {
        targets.clear();
        BindRefList(
            name, required, [&targets](size_t count) { targets.assign(count, nullptr); },
            [&targets](size_t i, SceneObject& o) {
                targets[i] = &o;
                return true;
            });
    }
    // An asset by resource path relative to assets/ ("Materials/Goods/GoodsMaterial"), loaded through
    // Resources. A path that names no asset is an error; null is allowed unless required.
    template <class A>
    void Asset(std::string_view name, std::shared_ptr<A>& asset, bool required = false) {
        asset = std::static_pointer_cast<A>(BindAsset(name, std::type_index(typeid(A)), required));
    }
    template <class A>
    void Assets(std::string_view name, std::vector<std::shared_ptr<A>>& assets, bool required = false) {
        assets.clear();
        for (auto& p : BindAssetList(name, std::type_index(typeid(A)), required))
            assets.push_back(std::static_pointer_cast<A>(p));
    }

    // The raw JSON of a field (nullptr when absent), for fields with a custom form.
    virtual const nlohmann::json* Raw(std::string_view name) = 0;
    // Throws the one error naming file, object path and field.
    [[noreturn]] virtual void Fail(std::string_view field, const std::string& message) = 0;

    // A bound number must lie in [lo, hi]: the rest of the game reads configuration values unchecked, so
    // a slip of the author's finger (5.45 for 0.45) stops the load here, naming the field and the range.
    template <class T>
    requires std::is_arithmetic_v<T>
    void Range(std::string_view name, T value, T lo, T hi) {
        if (!(value >= lo && value <= hi))
            Fail(name, "must be from " + Number(lo) + " to " + Number(hi) + " (is " + Number(value) + ")");
    }

protected:
    virtual void BindRef(std::string_view name, bool required, std::function<bool(SceneObject&)> assign) = 0;
    virtual void BindRefList(std::string_view name, bool required, std::function<void(size_t)> resize,
                             std::function<bool(size_t, SceneObject&)> assign) = 0;
    virtual std::shared_ptr<void> BindAsset(std::string_view name, std::type_index type, bool required) = 0;
    virtual std::vector<std::shared_ptr<void>> BindAssetList(std::string_view name, std::type_index type,
                                                             bool required) = 0;
    // Binds a nested authored struct (or each element of an array of them) with a sub-binder.
    virtual void BindNested(std::string_view name, bool required,
                            const std::function<void(FieldBinder&)>& bind) = 0;
    virtual void BindNestedList(std::string_view name, bool required,
                                const std::function<void(size_t)>& resize,
                                const std::function<void(size_t, FieldBinder&)>& bind) = 0;

private:
    template <class C>
    static bool AssignComponent(SceneObject& o, C*& target);
    static std::string Number(double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", v);
        return buf;
    }

    template <class T>
    void BindValue(std::string_view name, T& value, bool required) {
        if constexpr (Bindable<T>) {
            BindNested(name, required, [&value](FieldBinder& b) { value.Bind(b); });
        } else if constexpr (requires {
                                 typename T::value_type;
                                 requires Bindable<typename T::value_type>;
                             } &&
                             !std::is_same_v<T, std::string>) {
            BindNestedList(
                name, required, [&value](size_t n) { value.resize(n); },
                [&value](size_t i, FieldBinder& b) { value[i].Bind(b); });
        } else {
            const nlohmann::json* j = Raw(name);
            if (!j || j->is_null()) {
                if (required) Fail(name, "missing field");
                return;
            }
            if (!FieldReader<T>::Read(*j, value)) Fail(name, "wrong type");
        }
    }
};

}  // namespace Engine

#include "engine/scene/FieldReaders.inl"
