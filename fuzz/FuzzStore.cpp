// The preferences store through its file. Any text put where prefs.json goes must:
// - open without a crash; a text that is not a clean store is kept aside byte for byte (.corrupt or
//   .newer), a clean one is left exactly as it was;
// - give entries that survive a flush and a reopen unchanged;
// - decode, when it is a clean store, to entries whose encoding decodes to the same entries.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "FuzzSupport.h"
#include "engine/platform/Prefs.h"

using Engine::Prefs;
namespace fs = std::filesystem;

namespace {
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool Same(const std::vector<Prefs::Entry>& a, const std::vector<Prefs::Entry>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].key != b[i].key || a[i].kind != b[i].kind || a[i].intValue != b[i].intValue ||
            a[i].textValue != b[i].textValue)
            return false;
    return true;
}

const fs::path& Folder() {
    // tmpfs where there is one: the store fsyncs every flush.
    static const fs::path folder = [] {
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path f = base / ("shelfmatch-fuzz-store-" + std::to_string(::getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::QuietLog();
    const std::string text = Fuzz::Text(data, size);
    const fs::path dir = Folder();
    for (auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    const fs::path store = dir / Prefs::kFileName;
    std::ofstream(store, std::ios::binary) << text;

    // The codec on its own.
    std::vector<Prefs::Entry> decoded;
    std::string why;
    std::vector<std::string> dropped;
    bool newer = false;
    const bool clean = Prefs::Decode(text, decoded, why, dropped, newer) && dropped.empty() && !newer;
    if (clean) {
        std::vector<Prefs::Entry> again;
        FUZZ_CHECK(
            "store",
            Prefs::Decode(Prefs::Encode(decoded), again, why, dropped, newer) && dropped.empty() && !newer,
            "an encoded store does not decode cleanly: " + why);
        FUZZ_CHECK("store", Same(decoded, again), "encode/decode changed the entries");
    }

    Prefs::Open(dir.string());
    const std::vector<Prefs::Entry> opened = Prefs::Entries();
    if (clean) {
        FUZZ_CHECK("store", Same(opened, decoded), "the store opened other entries than it decodes to");
        FUZZ_CHECK("store", Read(store) == text, "a clean store was rewritten at open");
    } else {
        bool kept = false;
        for (auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            if ((name.starts_with("prefs.json.corrupt") || name.starts_with("prefs.json.newer")) &&
                Read(e.path()) == text)
                kept = true;
        }
        FUZZ_CHECK("store", kept, "a damaged or newer store was not kept aside byte for byte");
    }
    // One change, a flush and a reopen: everything else as it was.
    Prefs::SetInt("fuzz.marker", 1);
    FUZZ_CHECK("store", Prefs::Save(), "flush failed");
    Prefs::Close();
    Prefs::Open(dir.string());
    std::vector<Prefs::Entry> reopened = Prefs::Entries();
    std::erase_if(reopened, [](const Prefs::Entry& e) { return e.key == "fuzz.marker"; });
    std::vector<Prefs::Entry> expected = opened;
    std::erase_if(expected, [](const Prefs::Entry& e) { return e.key == "fuzz.marker"; });
    FUZZ_CHECK("store", Same(reopened, expected), "entries changed across a flush and reopen");
    FUZZ_CHECK("store", Prefs::GetInt("fuzz.marker") == 1, "the change did not survive");
    Prefs::Close();
    return 0;
}
