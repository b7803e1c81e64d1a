#pragma once
#include <string>
#include <string_view>

#include "engine/Fwd.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

// A one-line text entry. A tap selects it (onSelect carries the current text); while selected it takes
// the frame's typed text (Input::inputString) and Backspace, shows a blinking caret, and Return or a
// press elsewhere ends editing.
// The text shows in textComponent; the placeholder shows while the text is empty.
class InputField : public Selectable, public IPointerClickHandler {
public:
    void Bind(FieldBinder& b);
    void Start() override;
    void Update() override;
    void OnDisable() override;

    UiEvent<const std::string&> onSelect;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return _text; }
    void SetText(std::string_view text);  // raises onValueChanged when it changed
    void SetTextWithoutNotify(std::string_view text);
    int characterLimit() const { return _limit; }
    void SetCharacterLimit(int limit);  // 0 = none; counted in characters, not bytes
    bool isFocused() const { return _focused; }
    Text* textComponent() const { return _textComponent; }
    void SetTextComponent(Text* t);
    void SetPlaceholder(class Graphic* g);

    void OnPointerClick(PointerEventData& e) override;
    // Selects the field as a tap does.
    virtual void Select();
    void Deselect();

    // Typed text from the platform goes to the focused field.
    static void SubmitText(std::string_view utf8);
    static InputField* Focused();

private:
    void Insert(std::string_view utf8);
    void Refresh();
    std::string _text;
    int _limit = 0;
    bool _focused = false;
    bool _caretVisible = false;
    float _caretTime = 0.0f;
    std::string _shown;  // the text with its caret, while editing
    Text* _textComponent = nullptr;
    Graphic* _placeholder = nullptr;
};

}  // namespace Engine
