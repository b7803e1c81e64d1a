#include "engine/platform/Prefs.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <variant>

#include "engine/platform/Application.h"
#include "engine/platform/EngineLog.h"
#include "engine/platform/PrefsFile.h"
#include "engine/platform/Runtime.h"

namespace Engine {
namespace {

using Value = std::variant<int, std::string>;
using Json = nlohmann::json;

constexpr int kFormat = 1;

struct Store {
    std::recursive_mutex mutex;
    bool open = false;
    std::string folder, path;
    std::map<std::string, Value> values;
    bool dirty = false;
    // The file exists but could not be read or set aside: never write over what we could not see.
    // Each flush tries again, so a passing fault does not stop saving for the rest of the run.
    bool readFailed = false;
    // While readFailed: what this run removed, so a late read does not bring it back.
    bool clearedUnread = false;
    std::set<std::string> deletedUnread;
    // Flushes that failed; failing until one succeeds (the failure is logged once meanwhile).
    uint64_t saveFailures = 0;
    bool failing = false;
};

Store& S() {
    static Store s;
    return s;
}

void LogError(const std::string& text) {
    EngineLog::Write(LogLevel::Error, text);
}

bool IsUtf8(const std::string& text) {
    size_t i = 0, n = text.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
        if (extra < 0 || n - i <= size_t(extra)) return false;  // bad lead byte or cut short
        uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1f) : extra == 2 ? (c & 0x0f) : (c & 0x07);
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((cc >> 6) != 0x2) return false;
            cp = (cp << 6) | (cc & 0x3f);
        }
        // Overlong forms, surrogates and values beyond Unicode are what JSON writers refuse.
        static const uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        i += size_t(extra) + 1;
    }
    return true;
}

std::string ToHex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 0xf];
    }
    return out;
}

std::optional<std::string> FromHex(const std::string& hex) {
    auto nibble = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    if (hex.size() % 2) return std::nullopt;
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += char(hi * 16 + lo);
    }
    return out;
}

std::optional<int> AsInt(const Json& v) {
    if (v.is_number_unsigned()) {
        auto u = v.get<unsigned long long>();
        if (u <= unsigned(std::numeric_limits<int>::max())) return int(u);
    } else if (v.is_number_integer()) {
        auto i = v.get<long long>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) return int(i);
    }
    return std::nullopt;
}

// Fills `out` from the file's text. Returns false when the text is not a store at all; `bad` collects the
// keys of entries that had to be dropped.
//
// Layout: {"format":1, "int":{key:int}, "text":{key:text}}; entries whose key or text is not UTF-8 (which
// JSON cannot hold) go hex-encoded under "intHex" {hexKey:int} and "textHex" {hexKey:hexText}.
//
// `newer` is set for a store a later version wrote: a "format" above ours or a section we do not know.
// What this version understands of it is still read.
bool Parse(const std::string& text, std::map<std::string, Value>& out, std::string& why,
           std::vector<std::string>& bad, bool& newer) {
    newer = false;
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        why = "not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        why = "not a JSON object";
        return false;
    }
    if (auto format = doc.find("format"); format != doc.end()) {
        auto n = AsInt(*format);
        if (!n || *n < 1) {
            why = "\"format\" is not a version number";
            return false;
        }
        newer = *n > kFormat;
    }
    for (auto& [key, v] : doc.items())
        if (key != "format" && key != "int" && key != "text" && key != "intHex" && key != "textHex")
            newer = true;
    auto section = [&](const char* name) -> const Json* {
        auto it = doc.find(name);
        if (it == doc.end()) return nullptr;
        if (!it->is_object()) throw std::invalid_argument(std::string("\"") + name + "\" is not an object");
        return &*it;
    };
    auto add = [&](const std::optional<std::string>& key, const std::string& shownKey,
                   std::optional<Value> v) {
        if (key && v && !out.count(*key))
            out[*key] = std::move(*v);
        else
            bad.push_back(shownKey);
    };
    try {
        if (const Json* ints = section("int"))
            for (auto& [key, v] : ints->items()) {
                auto i = AsInt(v);
                add(key, key, i ? std::optional<Value>(*i) : std::nullopt);
            }
        if (const Json* texts = section("text"))
            for (auto& [key, v] : texts->items())
                add(key, key, v.is_string() ? std::optional<Value>(v.get<std::string>()) : std::nullopt);
        if (const Json* ints = section("intHex"))
            for (auto& [key, v] : ints->items()) {
                auto i = AsInt(v);
                add(FromHex(key), key, i ? std::optional<Value>(*i) : std::nullopt);
            }
        if (const Json* texts = section("textHex"))
            for (auto& [key, v] : texts->items()) {
                std::optional<std::string> t = v.is_string() ? FromHex(v.get<std::string>()) : std::nullopt;
                add(FromHex(key), key, t ? std::optional<Value>(*t) : std::nullopt);
            }
    } catch (const std::invalid_argument& e) {
        why = e.what();
        return false;
    }
    return true;
}

std::string Serialise(const std::map<std::string, Value>& values) {
    Json ints = Json::object(), texts = Json::object(), intsHex = Json::object(), textsHex = Json::object();
    for (auto& [key, v] : values) {
        const bool keyOk = IsUtf8(key);
        if (auto* i = std::get_if<int>(&v)) {
            (keyOk ? ints[key] : intsHex[ToHex(key)]) = *i;
        } else {
            const auto& t = std::get<std::string>(v);
            if (keyOk && IsUtf8(t))
                texts[key] = t;
            else
                textsHex[ToHex(key)] = ToHex(t);
        }
    }
    Json doc = {{"format", kFormat}, {"int", std::move(ints)}, {"text", std::move(texts)}};
    if (!intsHex.empty()) doc["intHex"] = std::move(intsHex);
    if (!textsHex.empty()) doc["textHex"] = std::move(textsHex);
    return doc.dump(1) + "\n";
}

bool SaveLocked(Store& s);

// Reads the file into s.values (empty when there is none). A damaged file, or one a later version
// wrote, is set aside first; one that cannot be read or set aside sets readFailed and stays untouched.
// Sets dirty when the values read must be written back (their file was set aside).
// `quiet` leaves out the failures (a retry at each flush would repeat them).
void LoadLocked(Store& s, bool quiet = false) {
    s.values.clear();
    s.readFailed = false;
    if (s.path.empty()) return;  // no data folder: the store lives in memory and refuses to save

    PrefsFile::RemoveStaleTemporaries(s.path);
    std::optional<std::string> text;
    try {
        text = PrefsFile::Read(s.path);
    } catch (const std::exception& e) {
        s.readFailed = true;
        if (!quiet)
            LogError(
                std::string("Preferences store cannot be read, starting empty and leaving it untouched: ") +
                e.what());
        return;
    }
    if (!text) return;

    std::string why;
    std::vector<std::string> bad;
    std::map<std::string, Value> loaded;
    bool newer = false;
    const bool parsed = Parse(*text, loaded, why, bad, newer);
    if (parsed && bad.empty() && !newer) {
        s.values = std::move(loaded);
        return;
    }
    if (newer)
        why = "the store " + s.path + " was written by a later version of the game";
    else if (!parsed)
        why = "the store " + s.path + " does not parse (" + why + ")";
    else {
        why = "the store " + s.path + " has malformed entries:";
        for (auto& k : bad) why += " \"" + k + "\"";
    }
    std::string aside = PrefsFile::MoveAside(s.path, newer ? ".newer" : ".corrupt");
    if (aside.empty()) {
        // Without a copy kept aside the file is the only copy of what it holds: do not write over it.
        s.readFailed = true;
        if (!quiet)
            LogError("Preferences store " + std::string(newer ? "from a later version" : "damaged") +
                     " and could not be moved aside; starting empty and leaving it untouched: " + why);
        return;
    }
    if (parsed) {
        s.values = std::move(loaded);
        LogError("Preferences store " + std::string(newer ? "kept aside" : "damaged") + ": " + why +
                 "; kept as " + aside +
                 (newer ? "; the entries this version reads are kept" : "; the other entries are kept"));
        s.dirty = true;  // the entries read must not live only in the copy set aside
    } else {
        LogError("Preferences store damaged: " + why + "; kept as " + aside + "; starting empty");
    }
}

void OpenLocked(Store& s, const std::string& folder) {
    s.open = true;
    s.folder = folder;
    s.path = folder.empty() ? std::string() : s.folder + "/" + Prefs::kFileName;
    s.dirty = false;
    s.clearedUnread = false;
    s.deletedUnread.clear();
    s.failing = false;
    LoadLocked(s);
    if (s.dirty) SaveLocked(s);
}

// A store that could not be read at open gets another try before a flush: read again, or set the file
// aside as it stands (a hard link needs no read access). This run's changes go over what is read.
void RetryUnreadLocked(Store& s) {
    std::map<std::string, Value> mine = std::move(s.values);
    const bool dirty = s.dirty;
    LoadLocked(s, true);
    if (s.readFailed) {
        std::string aside = PrefsFile::MoveAside(s.path);
        if (!aside.empty()) {
            s.readFailed = false;
            LogError("Preferences store " + s.path + " could not be read; kept as " + aside);
        }
    }
    if (s.clearedUnread) s.values.clear();
    for (auto& key : s.deletedUnread) s.values.erase(key);
    for (auto& [key, v] : mine) s.values[key] = std::move(v);
    s.dirty = s.dirty || dirty;
    if (!s.readFailed) {
        s.clearedUnread = false;
        s.deletedUnread.clear();
    }
}

void SaveFailed(Store& s, const std::string& error) {
    ++s.saveFailures;
    if (s.failing) return;  // said once until a flush succeeds; the game flushes every few moves
    s.failing = true;
    LogError("Preferences store not saved: " + error + " (changes are kept in memory and tried again)");
}

Store& Opened() {
    Store& s = S();
    if (!s.open) OpenLocked(s, Application::persistentDataPath());
    return s;
}

bool SaveLocked(Store& s) {
    if (!s.dirty) return true;
    if (s.path.empty()) {
        SaveFailed(s, "no data folder is set");
        return false;
    }
    if (s.readFailed) RetryUnreadLocked(s);
    if (s.readFailed) {
        SaveFailed(s, s.path + " could not be read or set aside, and is left as it is");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(s.folder, ec);
    std::string error, text;
    try {
        text = Serialise(s.values);
    } catch (const std::exception& e) {
        SaveFailed(s, s.path + ": " + e.what());
        return false;
    }
    if (!PrefsFile::WriteAtomically(s.path, text, error)) {
        SaveFailed(s, error);
        return false;
    }
    s.dirty = false;
    if (s.failing) EngineLog::Write(LogLevel::Info, "Preferences store saved again: " + s.path);
    s.failing = false;
    return true;
}

void Put(const std::string& key, Value v) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    Opened();
    auto it = s.values.find(key);
    if (it != s.values.end() && it->second == v) return;
    s.values[key] = std::move(v);
    s.dirty = true;
}

// Flushes whenever the application is suspended (loses focus) and when the runtime shuts down, so the
// values the game set without flushing reach the disk.
class PrefsFlushSystem final : public RuntimeSystem {
public:
    ~PrefsFlushSystem() override {
        if (Prefs::isOpen()) Prefs::Save();
    }
    void EndOfFrame(Scene&) override {
        const bool focused = Application::isFocused();
        if (_focused && !focused && Prefs::isOpen()) Prefs::Save();
        _focused = focused;
    }

private:
    bool _focused = true;
};

const bool registered = [] {
    // Late in every phase, after the game's own pause handlers have written their values.
    Runtime::RegisterSystem("PrefsFlush", [](Runtime&) { return std::make_unique<PrefsFlushSystem>(); });
    return true;
}();

}  // namespace

int Prefs::GetInt(const std::string& key, int defaultValue) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    auto& values = Opened().values;
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    auto* i = std::get_if<int>(&it->second);
    return i ? *i : defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
    Put(key, value);
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    auto& values = Opened().values;
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    auto* t = std::get_if<std::string>(&it->second);
    return t ? *t : defaultValue;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}

bool Prefs::HasKey(const std::string& key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return Opened().values.count(key) > 0;
}

std::optional<Prefs::Kind> Prefs::KindOf(const std::string& key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    auto& values = Opened().values;
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return std::holds_alternative<int>(it->second) ? Kind::Int : Kind::Text;
}

void Prefs::DeleteKey(const std::string& key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (Opened().values.erase(key)) s.dirty = true;
    if (s.readFailed) {
        s.deletedUnread.insert(key);
        s.dirty = true;
    }
}

void Prefs::DeleteAll() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    Opened();
    // Dirty even when already empty: a flush after DeleteAll must leave an empty store on disk.
    s.values.clear();
    s.dirty = true;
    if (s.readFailed) {
        s.clearedUnread = true;
        s.deletedUnread.clear();
    }
}

namespace {
Prefs::Entry ToEntry(const std::string& key, const Value& v) {
    if (auto* i = std::get_if<int>(&v)) return {key, Prefs::Kind::Int, *i, {}};
    return {key, Prefs::Kind::Text, 0, std::get<std::string>(v)};
}
}  // namespace

std::vector<Prefs::Entry> Prefs::Entries() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    std::vector<Entry> out;
    for (auto& [key, v] : Opened().values) {
        out.push_back(ToEntry(key, v));
    }
    return out;
}

bool Prefs::Decode(const std::string& text, std::vector<Entry>& entries, std::string& why,
                   std::vector<std::string>& dropped, bool& newer) {
    std::map<std::string, Value> values;
    entries.clear();
    dropped.clear();
    if (!Parse(text, values, why, dropped, newer)) return false;
    for (auto& [key, v] : values) {
        entries.push_back(ToEntry(key, v));
    }
    return true;
}

std::string Prefs::Encode(const std::vector<Entry>& entries) {
    std::map<std::string, Value> values;
    for (auto& e : entries) values[e.key] = e.kind == Kind::Int ? Value(e.intValue) : Value(e.textValue);
    return Serialise(values);
}

bool Prefs::Save() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return SaveLocked(Opened());
}

void Prefs::Open(const std::string& folder) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (s.open) SaveLocked(s);
    OpenLocked(s, folder);
}

void Prefs::Close() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (s.open) SaveLocked(s);
    s.open = false;
    s.values.clear();
    s.dirty = false;
    s.readFailed = false;
    s.clearedUnread = false;
    s.deletedUnread.clear();
}

uint64_t Prefs::SaveFailures() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.saveFailures;
}

bool Prefs::isOpen() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return s.open;
}

std::string Prefs::FilePath() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    return Opened().path;
}

}  // namespace Engine
