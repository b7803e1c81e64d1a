/*
 * Edits one line of text for whichever field has focus, held in a single file-wide pointer. Select
 * takes the focus and Deselect gives it up; in between, Update feeds the frame's typed text to
 * Insert and handles Backspace, the caret and the end of editing. Edits go through SetText, which
 * stores the value, redraws via Refresh and then raises onValueChanged.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include "engine/platform/Input.h"
#include "engine/platform/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldBinder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {
InputField* g_focused = nullptr;

size_t CountChars(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size();) DecodeUtf8(s.data(), s.size(), i), ++n;
    return n;
}
}  // namespace

void InputField::Bind(FieldBinder& b) {
    Selectable::Bind(b);
    b.Optional("text", _text);
    b.Optional("characterLimit", _limit);
    b.Ref("textComponent", _textComponent);
    b.Ref("placeholder", _placeholder);
}

void InputField::Start() {
    // Bind writes the fields without redrawing, so the bound text first reaches the text component
    // here.
    Refresh();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    Deselect();
}

InputField* InputField::Focused() {
    return g_focused;
}

void InputField::SubmitText(std::string_view utf8) {
    if (g_focused && g_focused->IsInteractable()) g_focused->Insert(utf8);
}

void InputField::SetTextComponent(Text* t) {
    _textComponent = t;
    Refresh();
}
void InputField::SetPlaceholder(Graphic* g) {
    _placeholder = g;
    Refresh();
}

void InputField::SetCharacterLimit(int limit) {
    _limit = limit < 0 ? 0 : limit;
    if (_limit > 0 && CountChars(_text) > size_t(_limit)) {
        size_t i = 0;
        for (int k = 0; k < _limit; ++k) DecodeUtf8(_text.data(), _text.size(), i);
        SetText(std::string_view(_text).substr(0, i));
    }
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    _text.assign(text);
    Refresh();
}

void InputField::SetText(std::string_view text) {
    if (text == _text) return;
    SetTextWithoutNotify(text);
    onValueChanged.Invoke(_text);
}

void InputField::Insert(std::string_view utf8) {
    std::string next = _text;
    size_t have = CountChars(next);
    for (size_t i = 0; i < utf8.size();) {
        size_t at = i;
        uint32_t cp = DecodeUtf8(utf8.data(), utf8.size(), i);
        // Malformed bytes decode to U+FFFD and are dropped here too. Skipped characters do not use
        // up the limit: with a limit of 5 and 3 present, typing four letters adds two.
        if (cp < 0x20 || cp == 0xFFFD) continue;  // no control characters in a one-line field
        if (_limit > 0 && have >= size_t(_limit)) break;
        next.append(utf8.substr(at, i - at));
        ++have;
    }
    // One call for the whole batch, so listeners hear of it once, or not at all if nothing was
    // added.
    SetText(next);
}

void InputField::Refresh() {
    if (_textComponent) {
        _textComponent->SetRichText(false);  // what the player typed is shown as typed
        if (_focused && _caretVisible) {
            _shown.assign(_text);
            _shown += '|';
            _textComponent->SetText(_shown);
        } else {
            _textComponent->SetText(_text);
        }
    }
    // Tinting hides the placeholder without touching its authored colour.
    if (_placeholder) _placeholder->SetTint(_text.empty() ? Color::White() : Color::Clear());
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) Select();
}

void InputField::Select() {
    // The old field must let go first: its Deselect stops SDL text input, which would otherwise
    // undo the start below.
    if (g_focused && g_focused != this) g_focused->Deselect();
    g_focused = this;
    _focused = true;
    _caretVisible = true;
    _caretTime = Time::unscaledTime();
    // Shows the on-screen keyboard where there is one.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
    Refresh();
    onSelect.Invoke(_text);
}

void InputField::Deselect() {
    if (!_focused) return;
    // Cleared before Refresh so the caret is left out, and before the callback so that a nested
    // Deselect returns at once.
    _focused = false;
    if (g_focused == this) g_focused = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    Refresh();
    onEndEdit.Invoke(_text);
}

void InputField::Update() {
    if (!_focused) return;
    if (!Input::inputString().empty() && IsInteractable()) Insert(Input::inputString());
    if (Time::unscaledTime() - _caretTime >= 0.5f) {
        _caretTime = Time::unscaledTime();
        _caretVisible = !_caretVisible;
        Refresh();
    }
    if (Input::GetKeyDown(Key::Backspace) && !_text.empty()) {
        // Steps back over UTF-8 continuation bytes (10xxxxxx) to remove a whole character: for the
        // two bytes C3 A9, i goes from 2 to 1 and the lead byte at 0 is cut as well.
        size_t i = _text.size();
        while (i > 0 && (static_cast<unsigned char>(_text[i - 1]) & 0xC0) == 0x80) --i;
        SetText(std::string_view(_text).substr(0, i > 0 ? i - 1 : 0));
    }
    if (Input::GetKeyDown(Key::Return)) Deselect();
    // A press elsewhere ends editing.
    if (Input::GetMouseButtonDown() && EventSystem::Current() &&
        EventSystem::Current()->currentSelected() != &gameObject())
        Deselect();
}

SHELFMATCH_COMPONENT(Engine::InputField);

}  // namespace Engine
