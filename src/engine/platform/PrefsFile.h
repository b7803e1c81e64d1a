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
    // there, which is never overwritten). Returns the new name, or empty when the move failed.
    static std::string MoveAside(const std::string& path);

    // Removes temporary files left by writers of `path` that died mid-flush.
    static void RemoveStaleTemporaries(const std::string& path);
};

}  // namespace Engine
