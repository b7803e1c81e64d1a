#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Game::Publishing {

// The interface texts in Chinese and English, read once from the text asset "My/lang": one line per
// key, "key=Chinese=English". The language lives in `language` and in the preference "lang".
class LocalizationManager {
public:
    static constexpr const char* chinese = "zh";
    static constexpr const char* english = "en";
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Looked up by string_view without building a key (labels ask every frame).
    using Dictionary = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;

    std::string language = chinese;
    Dictionary dic1;  // key -> Chinese
    Dictionary dic2;  // key -> English

    // The shared instance, created on first use; the first use also settles "lang" (English for the
    // overseas channel, Chinese otherwise, unless the player chose before) and applies it.
    static LocalizationManager& GetInstance();
    // The instance if one was created, else nullptr (never creates it).
    static LocalizationManager* Existing();
    // Forgets the instance (tests, and a fresh start of the texts).
    static void ResetInstance();

    void setLang(const std::string& lan);
    // Chinese <-> English, stored under "lang" and applied at once (the language buttons).
    void switchLang();
    // Raised by every setLang; texts built by code follow it (LocalizationText does so by itself).
    int revision() const { return _revision; }
    // The text of `key` in the current language; nullptr when the key has none.
    const std::string* GetValue(std::string_view key) const;

    // The text of `key` in the current language of the shared instance; a key without a text shows as
    // the key itself, so a missing entry is visible (and the text test catches it).
    static std::string Tr(std::string_view key);
    // Tr(key) with "{0}", "{1}", ... replaced by the arguments.
    static std::string Format(std::string_view key, std::initializer_list<std::string_view> args);
    static bool IsEnglish();

    // Fills the two dictionaries from the asset's text. A line without three fields is skipped with a
    // warning naming it (an empty last line silently); a repeated key keeps its first texts.
    // A further '=' ends the English text; what follows it is ignored. "\n" in a text is a line break.
    static void Parse(std::string_view text, Dictionary& chineseTexts, Dictionary& englishTexts,
                      std::string_view source = "My/lang");

private:
    LocalizationManager();
    int _revision = 0;
    static std::unique_ptr<LocalizationManager>& Slot();
};

}  // namespace Game::Publishing
