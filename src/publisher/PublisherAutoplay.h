#pragma once
#include <vector>

#include "engine/scene/Component.h"

namespace Engine {
class Button;
class FieldBinder;
}  // namespace Engine

// With --autoplay, plays the start screens as a player would: taps the first shown button of `taps`
// (accept the privacy panel, then start) at its screen point, one tap every `interval` seconds.
// Does nothing without --autoplay.
class PublisherAutoplay : public Engine::Component {
public:
    std::vector<Engine::Button*> taps;
    float interval = 0.6f;

    void Bind(Engine::FieldBinder& b);
    void Start() override;
    void Update() override;

private:
    float _wait = 0;
};
