// The language file ("key=Chinese=English" lines): whatever it holds, the dictionaries it gives write
// back as a file that parses to the same dictionaries.
#include "FuzzSupport.h"
#include "publisher/LocalizationManager.h"

using Dictionary = LocalizationManager::Dictionary;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::QuietLog();
    Dictionary zh, en;
    LocalizationManager::Parse(Fuzz::Text(data, size), zh, en, "fuzz");
    FUZZ_CHECK("lang", zh.size() == en.size(), "the two languages have different keys");
    std::string written;
    for (auto& [key, chinese] : zh) {
        auto english = en.find(key);
        FUZZ_CHECK("lang", english != en.end(), "key without English: " + key);
        FUZZ_CHECK("lang", key.find_first_of("=\n") == std::string::npos, "key holds a separator: " + key);
        FUZZ_CHECK("lang", chinese.find_first_of("=\n") == std::string::npos, "text holds a separator");
        FUZZ_CHECK("lang", english->second.find_first_of("=\n") == std::string::npos, "text holds a separator");
        written += key + "=" + chinese + "=" + english->second + "\n";
    }
    Dictionary zh2, en2;
    LocalizationManager::Parse(written, zh2, en2, "fuzz (written back)");
    FUZZ_CHECK("lang", zh2 == zh && en2 == en, "written back, the file reads differently");
    return 0;
}
