#pragma once
#include <optional>
#include <string>

namespace Engine {

// Durable small files in the data folder (the preferences store, the device identifier).
class PrefsFile {
public:
    // Replaces `path` with `content` so that a crash or power loss at any moment leaves either the
    // old or the new file: a temporary file in the same folder is written and fsynced, renamed over
    // `path`, then the folder is fsynced. The file gets `mode` (owner-only by default).
    // Returns false and sets `error` (naming the file) when any step fails; `path` is then untouched.
    static bool WriteAtomically(const std::string& path, const std::string& content, std::string& error,
                                unsigned mode = 0600);

    // Reads the whole file. Returns nullopt when it does not exist; throws std::runtime_error naming
    // the file when it exists but cannot be read.
    static std::optional<std::string> Read(const std::string& path);

    // Moves `path` aside as `path.corrupt` (or `.corrupt.1`, `.corrupt.2`, ... when older evidence is
    // there, which is never overwritten; `suffix` replaces ".corrupt"). A hard link is tried first; where
    // the file system has none, the file is copied (fsynced) and then removed. Returns the new name, or
    // empty when the move failed and `path` is still in place.
    static std::string MoveAside(const std::string& path, const std::string& suffix = ".corrupt");
    // Tests: behave as on a file system without hard links.
    static void SetHardLinksForTesting(bool available);

    // Removes temporary files left by writers of `path` that died mid-flush.
    static void RemoveStaleTemporaries(const std::string& path);
};

}  // namespace Engine
