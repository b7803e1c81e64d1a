#pragma once
#include <memory>
#include <string>

#include "engine/Fwd.h"
#include "engine/scene/Component.h"

namespace Game::Publishing {

// Shows the picture of the current language on the image of its object, and swaps it within a frame
// when the language changes. `key` holds the language last applied.
class LocalizationImage : public Engine::Component {
public:
    std::string key;
    std::shared_ptr<Engine::Sprite> zh;
    std::shared_ptr<Engine::Sprite> en;

    void Bind(Engine::FieldBinder& b);
    void Start() override;
    void Update() override;

private:
    void Apply(const std::string& language);
    Engine::Image* _image = nullptr;
};

}  // namespace Game::Publishing
