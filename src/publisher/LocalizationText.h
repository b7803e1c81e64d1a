#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace Engine {
class FieldBinder;
class Text;
}  // namespace Engine

// Shows the localised text of `key` on the label of its object and follows language changes at once
// (checked every frame). A key without a text shows nothing.
class LocalizationText : public Engine::Component {
public:
    std::string key;

    void Bind(Engine::FieldBinder& b);
    void Start() override;
    void Update() override;

private:
    void Apply();
    Engine::Text* _text = nullptr;
};
