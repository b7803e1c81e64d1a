/*
 * Holds the Chinese and English texts and the current language behind one shared instance. Its
 * constructor parses the text asset into the two dictionaries, and GetInstance then settles the
 * stored language and applies it through setLang. Lookups go from Format through Tr to GetValue,
 * which picks a dictionary by language. A language change raises the revision number, by which
 * labels notice that their text is out of date.
 */
#include "publisher/LocalizationManager.h"

#include "engine/platform/EngineLog.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "publisher/Publisher.h"

namespace Game::Publishing {

namespace {
constexpr const char* kLangKey = "lang";

// A text is one line of the resource; "\n" in it stands for a line break.
std::string Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The four characters a, backslash, n, b become three, with a line break in the middle. A
        // backslash before another character, or at the very end, is kept as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
}  // namespace

std::unique_ptr<LocalizationManager>& LocalizationManager::Slot() {
    // A local static is built on the first call, so use does not depend on the order in which
    // globals are initialised.
    static std::unique_ptr<LocalizationManager> instance;
    return instance;
}

LocalizationManager& LocalizationManager::GetInstance() {
    auto& slot = Slot();
    if (!slot) {
        slot.reset(new LocalizationManager());
        // A stored choice wins; the channel decides only when the key is missing, and without a
        // Publisher the result is Chinese.
        if (!Engine::Prefs::HasKey(kLangKey)) {
            const bool overseas = Publisher::instance && Publisher::instance->getChannel() == "overseas";
            Engine::Prefs::SetString(kLangKey, overseas ? english : chinese);
        }
        slot->setLang(Engine::Prefs::GetString(kLangKey));
    }
    return *slot;
}

LocalizationManager* LocalizationManager::Existing() {
    return Slot().get();
}
void LocalizationManager::ResetInstance() {
    // References and pointers taken from GetInstance, Existing or GetValue are invalid after this.
    Slot().reset();
}

LocalizationManager::LocalizationManager() {
    // Without the asset both dictionaries stay empty, and Tr then returns the keys themselves.
    auto asset = Engine::Resources::Load<Engine::TextAsset>("My/lang");
    if (asset) Parse(asset->text, dic1, dic2);
}

void LocalizationManager::setLang(const std::string& lan) {
    language = lan;
    // Raised even when the language is unchanged, so labels rebuild their text in that case too.
    ++_revision;
    Engine::Prefs::SetString(kLangKey, lan);
}

void LocalizationManager::switchLang() {
    setLang(language == chinese ? english : chinese);
    Engine::Prefs::Save();
}

std::string LocalizationManager::Tr(std::string_view key) {
    const std::string* value = GetInstance().GetValue(key);
    return value ? *value : std::string(key);
}

std::string LocalizationManager::Format(std::string_view key, std::initializer_list<std::string_view> args) {
    std::string text = Tr(key);
    size_t i = 0;
    for (std::string_view arg : args) {
        // The mark is built from the argument's position: "{0}/{1}" with "2" and "5" becomes
        // "2/5". The search resumes after the inserted text, so an argument that contains its own
        // mark cannot cause an endless loop.
        const std::string mark = "{" + std::to_string(i++) + "}";
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + arg.size()))
            text.replace(at, mark.size(), arg);
    }
    return text;
}

bool LocalizationManager::IsEnglish() {
    return GetInstance().language == english;
}

const std::string* LocalizationManager::GetValue(std::string_view key) const {
    // Any language other than Chinese reads the English texts.
    const Dictionary& d = language == chinese ? dic1 : dic2;
    auto it = d.find(key);
    return it == d.end() ? nullptr : &it->second;
}

void LocalizationManager::Parse(std::string_view text, Dictionary& chineseTexts, Dictionary& englishTexts,
                                std::string_view source) {
    size_t lineNumber = 0;
    size_t pos = 0;
    // The last line sets pos to size + 1, which ends the loop; pos equal to size still allows one
    // empty line after a final line break.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        const bool last = end == std::string_view::npos;
        std::string_view line = text.substr(pos, last ? std::string_view::npos : end - pos);
        ++lineNumber;
        pos = last ? text.size() + 1 : end + 1;
        // For "k=A=B" plus a line break, the second pass finds this empty rest and stops without a
        // warning. An empty line further up is still reported.
        if (line.empty() && last) break;

        std::string_view fields[3];
        size_t count = 0, start = 0;
        // Cuts at '=' until three fields are filled: "k=A=B=C" gives k, A and B, while "k=A" stops
        // at two and is skipped below.
        while (count < 3) {
            size_t eq = line.find('=', start);
            fields[count++] =
                line.substr(start, eq == std::string_view::npos ? std::string_view::npos : eq - start);
            if (eq == std::string_view::npos) break;
            start = eq + 1;
        }
        if (count < 3) {
            Engine::EngineLog::Write(Engine::LogLevel::Warning,
                                     std::string(source) + " line " + std::to_string(lineNumber) +
                                         ": expected key=Chinese=English; skipped");
            continue;
        }
        std::string key(fields[0]);
        // Tested before either insert, so that both dictionaries hold the same keys from the same
        // line.
        if (chineseTexts.find(key) != chineseTexts.end()) {
            Engine::EngineLog::Write(Engine::LogLevel::Warning,
                                     std::string(source) + " line " + std::to_string(lineNumber) + ": key '" +
                                         key + "' repeated; the first texts are kept");
            continue;
        }
        chineseTexts.emplace(key, Unescape(fields[1]));
        // The key is moved only here, since the insert above still needed to copy it.
        englishTexts.emplace(std::move(key), Unescape(fields[2]));
    }
}

}  // namespace Game::Publishing
