#pragma once
#include <functional>
#include <string>

#include "engine/Fwd.h"
#include "engine/scene/Component.h"

namespace Game::Publishing {

// Shows the localised text of `key` on the label of its object and follows language changes at once
// (checked every frame). A key without a text shows nothing. `icon` (a sprite name, optional) is drawn
// before the text, as the labels with an icon and a word need.
//
// A label whose text code builds (a level number, a countdown) gets a source: the text is then the
// source's result, built again at every language change and whenever the code calls Refresh. The
// authored key stays the label's placeholder.
class LocalizationText : public Engine::Component {
public:
    std::string key;
    std::string icon;

    void Bind(Engine::FieldBinder& b);
    void Start() override;
    void Update() override;

    void SetSource(std::function<std::string()> source);
    void Refresh();

    // The label's text source, or a plain text where the label has no LocalizationText.
    static void Show(Engine::Text* label, std::function<std::string()> source);

private:
    void Apply();
    void Build();
    Engine::Text* _text = nullptr;
    std::function<std::string()> _source;
    std::string _wanted;
    int _builtRevision = -1;
};

}  // namespace Game::Publishing
