/*
 * Turns a sprite, or a plain colour, into the triangles that cover its rectangle. Setters mark the
 * mesh dirty only on a real change, and the next Mesh call runs Populate, which fits the rectangle
 * to the sprite's aspect if asked and then picks one path: a single quad, a nine-patch grid from
 * Sliced, or a triangle fan from Radial. Horizontal and vertical fills reuse the first two with a
 * narrowed area.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"
#include "engine/ui/Sprite.h"

namespace Engine {

void Image::Bind(FieldBinder& b) {
    Graphic::Bind(b);
    b.Asset("sprite", _sprite);
    b.Optional("imageType", _type);  // "type" names the component in authored files
    b.Optional("fillMethod", _fillMethod);
    b.Optional("fillAmount", _fillAmount);
    b.Optional("fillOrigin", _fillOrigin);
    b.Optional("fillClockwise", _fillClockwise);
    b.Optional("preserveAspect", _preserveAspect);
    b.Optional("pixelsPerUnitMultiplier", _pixelsPerUnit);
    _fillAmount = std::clamp(_fillAmount, 0.0f, 1.0f);
    if (_pixelsPerUnit <= 0) b.Fail("pixelsPerUnitMultiplier", "must be positive");
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == _sprite) return;
    _sprite = std::move(sprite);
    SetDirty();
}
void Image::SetType(Type t) {
    if (t != _type) _type = t, SetDirty();
}
void Image::SetFillMethod(FillMethod m) {
    if (m != _fillMethod) _fillMethod = m, SetDirty();
}
void Image::SetFillAmount(float amount) {
    // NaN would pass through clamp unchanged and, being unequal to itself, would mark the mesh
    // dirty on each call, so it counts as empty.
    amount = std::clamp(std::isnan(amount) ? 0.0f : amount, 0.0f, 1.0f);
    if (amount != _fillAmount) _fillAmount = amount, SetDirty();
}
void Image::SetFillOrigin(int origin) {
    if (origin != _fillOrigin) _fillOrigin = origin, SetDirty();
}
void Image::SetFillClockwise(bool cw) {
    if (cw != _fillClockwise) _fillClockwise = cw, SetDirty();
}
void Image::SetPreserveAspect(bool p) {
    if (p != _preserveAspect) _preserveAspect = p, SetDirty();
}
void Image::SetPixelsPerUnitMultiplier(float v) {
    if (v > 0 && v != _pixelsPerUnit) _pixelsPerUnit = v, SetDirty();
}

void Image::Populate(UiMesh& mesh) {
    UiRect r = rectTransform().rect();
    if (r.size.x <= 0 || r.size.y <= 0) return;
    UiTextureRef tex{_sprite ? _sprite->texture().get() : nullptr, nullptr, nullptr};
    const uint32_t color = PackColor(_color);
    if (_preserveAspect && _sprite && _type != Type::Sliced) {
        glm::vec2 s = _sprite->size();
        // The smaller ratio lets the whole sprite fit, and the space left over is split evenly on
        // both sides. A 20 x 20 sprite in a 100 x 50 rectangle gets k = 2.5, becomes 50 x 50 and
        // moves right by 25.
        float k = std::min(r.size.x / s.x, r.size.y / s.y);
        glm::vec2 fitted = s * k;
        r.position += (r.size - fitted) * 0.5f;
        r.size = fitted;
    }
    auto uv = [&](glm::vec2 t) { return _sprite ? _sprite->Uv(t) : t; };
    const bool sliced = _sprite && _sprite->border() != glm::vec4(0);
    if (_type == Type::Sliced && sliced) {
        Sliced(mesh, tex, color, r, r);
        return;
    }
    if (_type != Type::Filled) {
        mesh.Quad(tex, r.min(), r.max(), uv({0, 0}), uv({1, 1}), color);
        return;
    }
    if (_fillAmount <= 0.0f) return;
    // A full radial fill goes on to the plain quad at the end, as t0 and t1 then keep covering the
    // whole rectangle.
    if (_fillMethod == FillMethod::Radial360 && _fillAmount < 1.0f) {
        Radial(mesh, tex, color, r);
        return;
    }
    glm::vec2 t0(0), t1(1);
    if (_fillMethod == FillMethod::Horizontal) {
        if (_fillOrigin == Right)
            t0.x = 1 - _fillAmount;
        else
            t1.x = _fillAmount;
    } else if (_fillMethod == FillMethod::Vertical) {
        if (_fillOrigin == Top)
            t0.y = 1 - _fillAmount;
        else
            t1.y = _fillAmount;
    }
    // A bordered sprite fills as a sliced panel cut at the fill edge, so a rounded bar keeps its ends.
    if (sliced && _fillMethod != FillMethod::Radial360) {
        Sliced(mesh, tex, color, r, UiRect{r.position + t0 * r.size, (t1 - t0) * r.size});
        return;
    }
    mesh.Quad(tex, r.position + t0 * r.size, r.position + t1 * r.size, uv(t0), uv(t1), color);
}

void Image::Sliced(UiMesh& mesh, const UiTextureRef& tex, uint32_t color, const UiRect& r,
                   const UiRect& clip) {
    // Only the drawn margins are divided; the texture cuts below use the undivided border, so the
    // same texels are sampled at every setting.
    const glm::vec4 b = _sprite->border() / _pixelsPerUnit;  // left, bottom, right, top in local units
    const glm::vec2 s = _sprite->size();
    // Margins that do not fit the rectangle shrink proportionally instead of overlapping.
    float kx = b.x + b.z > r.size.x ? r.size.x / (b.x + b.z) : 1.0f;
    // For example, margins of 20 + 20 across 30 units give a factor of 0.75, so each becomes 15
    // and the middle band vanishes.
    float ky = b.y + b.w > r.size.y ? r.size.y / (b.y + b.w) : 1.0f;
    const float xs[4] = {r.position.x, r.position.x + b.x * kx, r.max().x - b.z * kx, r.max().x};
    const float ys[4] = {r.position.y, r.position.y + b.y * ky, r.max().y - b.w * ky, r.max().y};
    const glm::vec4 tb = _sprite->border();
    const float us[4] = {0, tb.x / s.x, 1 - tb.z / s.x, 1};
    const float vs[4] = {0, tb.y / s.y, 1 - tb.w / s.y, 1};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            glm::vec2 p0(xs[x], ys[y]), p1(xs[x + 1], ys[y + 1]);
            glm::vec2 t0(us[x], vs[y]), t1(us[x + 1], vs[y + 1]);
            // Cut the patch to the clip rectangle, moving its texture coordinates along.
            glm::vec2 c0 = glm::max(p0, clip.min()), c1 = glm::min(p1, clip.max());
            if (c1.x <= c0.x || c1.y <= c0.y) continue;
            // k0 and k1 are the cut's place within the patch: one spanning 0 to 10 and cut at 4
            // has k1.x = 0.4, so it samples the first 40% of its texture span.
            glm::vec2 k0 = (c0 - p0) / (p1 - p0), k1 = (c1 - p0) / (p1 - p0);
            mesh.Quad(tex, c0, c1, _sprite->Uv(t0 + (t1 - t0) * k0), _sprite->Uv(t0 + (t1 - t0) * k1), color);
        }
}

void Image::Radial(UiMesh& mesh, const UiTextureRef& tex, uint32_t color, const UiRect& r) {
    constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
    const glm::vec2 c = r.center(), h = r.size * 0.5f;
    const float startAngles[4] = {-kTau / 4, 0.0f, kTau / 4, kTau / 2};  // bottom, right, top, left
    const float start = startAngles[std::clamp(_fillOrigin, 0, 3)];
    // Angles grow counter-clockwise, so a clockwise fill runs them backwards.
    const float dir = _fillClockwise ? -1.0f : 1.0f;
    const float sweep = _fillAmount * kTau;
    // Boundary points: the start, every rectangle corner inside the sweep, the end. Between two of them
    // the boundary is a straight edge, so the fan is exact.
    float params[6];
    int n = 0;
    params[n++] = 0.0f;
    const float cornerAngle = std::atan2(h.y, h.x);
    const float corners[4] = {cornerAngle, kTau / 2 - cornerAngle, kTau / 2 + cornerAngle,
                              kTau - cornerAngle};
    for (float a : corners) {
        // The corner's distance from the start along the fill direction, wrapped into one positive
        // turn because fmod keeps the sign. On a square with origin bottom, clockwise and amount
        // 0.25, the sweep is 90 degrees and only the lower-left corner (225 degrees) falls inside
        // it, at 45.
        float s = std::fmod((a - start) * dir, kTau);
        if (s < 0) s += kTau;
        if (s > 0 && s < sweep) params[n++] = s;
    }
    params[n++] = sweep;
    // Corners come in angle order, not by distance from the start, so the few entries are
    // insertion-sorted before neighbours are joined into triangles.
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && params[j - 1] > params[j]; --j) std::swap(params[j - 1], params[j]);
    auto point = [&](float s) {
        float a = start + dir * s;
        glm::vec2 d(std::cos(a), std::sin(a));
        // The ray ends at the nearer of the vertical and horizontal edges. A direction almost
        // parallel to an edge gets a huge distance for it, which avoids dividing by nearly zero.
        float t = std::min(std::abs(d.x) > 1e-6f ? h.x / std::abs(d.x) : 1e30f,
                           std::abs(d.y) > 1e-6f ? h.y / std::abs(d.y) : 1e30f);
        return c + d * t;
    };
    auto vert = [&](glm::vec2 p) {
        glm::vec2 t = (p - r.position) / r.size;
        return UiVertex{p, _sprite ? _sprite->Uv(t) : t, color};
    };
    const UiVertex center = vert(c);
    for (int i = 0; i + 1 < n; ++i)
        mesh.Triangle(tex, center, vert(point(params[i])), vert(point(params[i + 1])));
}

SHELFMATCH_COMPONENT(Engine::Image);

}  // namespace Engine
