// The language file ("key=Chinese=English" lines): whatever it holds, the dictionaries it gives write
// back as a file that parses to the same dictionaries.
#include "FuzzSupport.h"
#include "publisher/LocalizationManager.h"
using namespace Game::Publishing;

using Dictionary = LocalizationManager::Dictionary;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::QuietLog();
    Dictionary zh, en;
    LocalizationManager::Parse(Fuzz::Text(data, size), zh, en, "fuzz");
    FUZZ_CHECK("lang", zh.size() == en.size(), "the two languages have different keys");
    // A text may hold line breaks (written "\\n" in the file), never a field separator.
    auto escaped = [](const std::string& text) {
        std::string out;
        for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
        return out;
    };
    bool expressible = true;  // a literal backslash-n in a text reads back as a line break
    std::string written;
    for (auto& [key, chinese] : zh) {
        auto english = en.find(key);
        FUZZ_CHECK("lang", english != en.end(), "key without English: " + key);
        FUZZ_CHECK("lang", key.find_first_of("=\n") == std::string::npos, "key holds a separator: " + key);
        FUZZ_CHECK("lang", chinese.find('=') == std::string::npos, "text holds a separator");
        FUZZ_CHECK("lang", english->second.find('=') == std::string::npos, "text holds a separator");
        if (chinese.find("\\n") != std::string::npos || english->second.find("\\n") != std::string::npos)
            expressible = false;
        written += key + "=" + escaped(chinese) + "=" + escaped(english->second) + "\n";
    }
    Dictionary zh2, en2;
    LocalizationManager::Parse(written, zh2, en2, "fuzz (written back)");
    FUZZ_CHECK("lang", !expressible || (zh2 == zh && en2 == en), "written back, the file reads differently");
    return 0;
}
