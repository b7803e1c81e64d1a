#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// The player's key-value preferences store: int and text values, kept in one file ("prefs.json") in the
// data folder. A key holds one kind at a time: setting an int over a text (or the reverse) replaces it,
// and reading a key as the other kind gives the default.
//
// Changes live in memory until Save() flushes them. A flush replaces the file atomically (temporary file,
// fsync, rename, folder fsync), so a crash or power loss leaves the old or the new store, never a damaged
// one. The runtime also flushes when the application loses focus and when it shuts down.
//
// The store opens itself on first use in Application::persistentDataPath(). A file that does not parse is
// logged as an error, moved aside as "prefs.json.corrupt" (".corrupt.1", ... when older evidence exists)
// and the store starts empty; a file with some malformed entries keeps its good ones the same way. A file
// written by a later version (a higher "format" or sections this one does not know) is moved aside as
// "prefs.json.newer", never overwritten, and the entries this version understands are kept.
class Prefs {
public:
    enum class Kind { Int, Text };
    struct Entry {
        std::string key;
        Kind kind;
        int intValue = 0;
        std::string textValue;
    };

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static std::optional<Kind> KindOf(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Every entry, sorted by key.
    static std::vector<Entry> Entries();

    // Flushes pending changes to disk. Returns false (and logs an error naming the file, once until a
    // flush succeeds again) when the file could not be written; the changes stay pending and the next
    // Save tries again.
    static bool Save();
    // Flushes that have failed in this process (a full or read-only disk, a store that cannot be read).
    // Counting, not a flag, so a watcher can tell a new failure from one it has already reported.
    static uint64_t SaveFailures();

    // The file's text form, for tools and fuzzing. Decode returns false (with `why`) for a text that is
    // no store at all; `dropped` names malformed entries left out, `newer` marks a later version's store.
    static bool Decode(const std::string& text, std::vector<Entry>& entries, std::string& why,
                       std::vector<std::string>& dropped, bool& newer);
    static std::string Encode(const std::vector<Entry>& entries);

    // Opens the store in `folder` (flushing and closing any open one). Tests and tools use it to point the
    // store at a folder of their own; the game relies on the lazy open.
    static void Open(const std::string& folder);
    // Flushes and forgets the store; the next use opens it again from disk.
    static void Close();
    static bool isOpen();
    // The store file of the open store (opening it if needed).
    static std::string FilePath();

    static constexpr const char* kFileName = "prefs.json";
};

}  // namespace Engine
