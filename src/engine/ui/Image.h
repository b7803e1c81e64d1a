#pragma once
#include <memory>

#include "engine/Fwd.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// A sprite (or plain colour when there is none) filling its rectangle: stretched, 9-sliced by the
// sprite's border so rounded panels keep their corners, or partly filled (progress bars, timers).
// A filled image whose sprite has a border fills as a sliced panel cut at the fill edge.
class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 2 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

    void Bind(FieldBinder& b);

    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type type() const { return _type; }
    void SetType(Type t);
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m);
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);  // limited to 0..1
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin);
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool cw);
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool p);
    // Slice margins are the sprite's pixels divided by this (2 draws corners at half size).
    float pixelsPerUnitMultiplier() const { return _pixelsPerUnit; }
    void SetPixelsPerUnitMultiplier(float v);

protected:
    void Populate(UiMesh& mesh) override;

private:
    void Sliced(UiMesh& mesh, const UiTextureRef& tex, uint32_t color, const UiRect& r, const UiRect& clip);
    void Radial(UiMesh& mesh, const UiTextureRef& tex, uint32_t color, const UiRect& r);

    std::shared_ptr<Sprite> _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    float _fillAmount = 1.0f;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
    float _pixelsPerUnit = 1.0f;
};

}  // namespace Engine
