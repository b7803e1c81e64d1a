#pragma once
// FieldReader specialisations and FieldBinder's component assignment; included by FieldBinder.h.
#include <cmath>
#include <utility>

#include "engine/scene/SceneObject.h"

namespace Engine {

template <class T>
struct FieldReader<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    // Whole numbers only (2.0 counts), and only those the field can hold: 300 for a uint8_t or -1 for an
    // unsigned field is a wrong type, not a silently wrapped value.
    static bool Read(const nlohmann::json& j, T& v) {
        if (j.is_number_unsigned()) {
            auto u = j.get<unsigned long long>();
            if (!std::in_range<T>(u)) return false;
            v = T(u);
            return true;
        }
        if (j.is_number_integer()) {
            auto i = j.get<long long>();
            if (!std::in_range<T>(i)) return false;
            v = T(i);
            return true;
        }
        if (j.is_number_float()) {
            double d = j.get<double>();
            if (!(d >= -9.0e18 && d <= 9.0e18) || d != double((long long)d)) return false;
            if (!std::in_range<T>((long long)d)) return false;
            v = T((long long)d);
            return true;
        }
        return false;
    }
};
template <>
struct FieldReader<bool> {
    static bool Read(const nlohmann::json& j, bool& v) {
        if (!j.is_boolean()) return false;
        v = j.get<bool>();
        return true;
    }
};
template <class T>
struct FieldReader<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const nlohmann::json& j, T& v) {
        if (!j.is_number()) return false;
        T f = j.get<T>();
        if (!std::isfinite(f)) return false;  // 1e300 in a float field
        v = f;
        return true;
    }
};
template <class T>
struct FieldReader<T, std::enable_if_t<std::is_enum_v<T>>> {
    // Within the underlying type only (the enum's own range is the binder's Range check).
    static bool Read(const nlohmann::json& j, T& v) {
        std::underlying_type_t<T> n{};
        if (!j.is_number_integer() || !FieldReader<decltype(n)>::Read(j, n)) return false;
        v = T(n);
        return true;
    }
};
template <>
struct FieldReader<std::string> {
    static bool Read(const nlohmann::json& j, std::string& v) {
        if (!j.is_string()) return false;
        v = j.get<std::string>();
        return true;
    }
};
namespace detail {
template <int N>
inline bool ReadFloats(const nlohmann::json& j, float* out) {
    if (!j.is_array() || j.size() != N) return false;
    for (int i = 0; i < N; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}
}  // namespace detail
template <>
struct FieldReader<glm::vec2> {
    static bool Read(const nlohmann::json& j, glm::vec2& v) { return detail::ReadFloats<2>(j, &v.x); }
};
template <>
struct FieldReader<glm::vec3> {
    static bool Read(const nlohmann::json& j, glm::vec3& v) { return detail::ReadFloats<3>(j, &v.x); }
};
template <>
struct FieldReader<glm::vec4> {
    static bool Read(const nlohmann::json& j, glm::vec4& v) { return detail::ReadFloats<4>(j, &v.x); }
};
template <>
struct FieldReader<glm::quat> {
    // Euler angles in degrees, applied as glm::quat(radians(euler)).
    static bool Read(const nlohmann::json& j, glm::quat& q) {
        glm::vec3 e;
        if (!detail::ReadFloats<3>(j, &e.x)) return false;
        q = glm::quat(glm::radians(e));
        return true;
    }
};
template <>
struct FieldReader<Color> {
    static bool Read(const nlohmann::json& j, Color& c) {
        if (j.is_string()) {
            auto parsed = Color::FromHex(j.get<std::string>());
            if (!parsed) return false;
            c = *parsed;
            return true;
        }
        float f[4] = {1, 1, 1, 1};
        if (j.is_array() && j.size() == 3) {
            if (!detail::ReadFloats<3>(j, f)) return false;
        } else if (!detail::ReadFloats<4>(j, f)) {
            return false;
        }
        c = {f[0], f[1], f[2], f[3]};
        return true;
    }
};
template <class T>
struct FieldReader<std::vector<T>> {
    static bool Read(const nlohmann::json& j, std::vector<T>& v) {
        if (!j.is_array()) return false;
        std::vector<T> out(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            if (!FieldReader<T>::Read(j[i], out[i])) return false;
        v = std::move(out);
        return true;
    }
};

template <class C>
bool FieldBinder::AssignComponent(SceneObject& o, C*& target) {
    if constexpr (std::is_same_v<C, SceneObject>) {
        target = &o;
        return true;
    } else {
        target = o.GetComponent<C>();
        if (!target) target = o.FindComponent<C>();
        return target != nullptr;
    }
}

}  // namespace Engine
