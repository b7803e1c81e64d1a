/*
 * Writes small files durably, reads them back and moves damaged ones out of the way.
 * WriteAtomically builds the new content under a temporary name carrying the process id, and
 * RemoveStaleTemporaries later uses that id to find files whose writer is gone. MoveAside gives a
 * file a free name by hard link, or by Read and an exclusive copy where links do not work.
 * Failures are described from errno, so the order of the system calls matters throughout.
 */
#include "engine/platform/PrefsFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#ifdef __EMSCRIPTEN__
#include "engine/backend/web/WebPlatform.h"
#endif

namespace Engine {
namespace {

// "prefs.json" gives ".", "/prefs.json" gives "/" and "/a/b/prefs.json" gives "/a/b". The root
// case is separate because cutting at position 0 would leave an empty name, which cannot be opened
// as a folder.
std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Temporaries carry the writer's pid so a later process can tell an abandoned one from a live flush.
std::string TempPrefix(const std::string& path) {
    return NameOf(path) + ".tmp.";
}

// Reads errno, so it must run before any cleanup call that could change it.
std::string Errno(const char* what, const std::string& file) {
    return std::string(what) + " " + file + ": " + std::strerror(errno);
}

// write() may take only part of the data: if 4096 of 10000 bytes go out, the loop goes on with the
// other 5904. On false, errno tells why.
bool WriteAll(int fd, const std::string& content) {
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}

bool SyncFolder(const std::string& folder) {
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return false;
    bool ok = ::fsync(dfd) == 0;
    ::close(dfd);
#ifdef __EMSCRIPTEN__
    // In a page the folder lives in memory; it is durable once copied to the browser's storage.
    Web::RequestStorageSync();
#endif
    return ok;
}

}  // namespace

bool PrefsFile::WriteAtomically(const std::string& path, const std::string& content, std::string& error,
                                unsigned mode) {
    const std::string folder = FolderOf(path);
    // The temporary sits beside the target because rename() cannot cross file systems. For
    // "/data/prefs.json" and pid 412 the name looks like "/data/prefs.json.tmp.412.Ab3xYz".
    std::string tmpl = folder + "/" + TempPrefix(path) + std::to_string(::getpid()) + ".XXXXXX";
    // mkostemp fills in the X characters in place, so it needs a writable, null-terminated buffer.
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);  // created 0600
    if (fd < 0) {
        error = Errno("cannot create a temporary file for", path);
        return false;
    }
    const std::string tmp(name.data());
    auto fail = [&](const char* what) {
        error = Errno(what, tmp);
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    // Sets the mode exactly, whatever the umask, and before the rename, so the final name never
    // shows other permissions.
    if (::fchmod(fd, mode_t(mode)) != 0) return fail("cannot set permissions of");
    if (!WriteAll(fd, content)) return fail("cannot write");
    // The data must be on disk before the rename; otherwise a crash could leave the new name on
    // incomplete content.
    if (::fsync(fd) != 0) return fail("cannot sync");
    int closing = fd;
    // Cleared first so that fail() does not close the same descriptor again, which by then could
    // belong to another file.
    fd = -1;
    if (::close(closing) != 0) return fail("cannot close");
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot rename into place");
    // The new name is only durable once the folder entry is.
    if (!SyncFolder(folder)) {
        error = Errno("cannot sync folder", folder);
        return false;
    }
    return true;
}

// An empty file gives an empty string, which callers can tell from nullopt for an absent one.
std::optional<std::string> PrefsFile::Read(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        throw std::runtime_error(Errno("cannot open", path));
    }
    std::string out;
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::string msg = Errno("cannot read", path);
            ::close(fd);
            throw std::runtime_error(msg);
        }
        if (n == 0) break;
        out.append(buf, size_t(n));
    }
    ::close(fd);
    return out;
}

namespace {
bool g_hardLinks = true;

// Writes `content` to `target` only if no file has that name; false with errno EEXIST when one has.
bool CreateExclusive(const std::string& target, const std::string& content) {
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
    const int saved = errno;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(target.c_str());  // ours, and incomplete
        // EEXIST has to mean that the name is taken, because MoveAside answers it by trying the
        // next number.
        errno = saved == EEXIST ? EIO : saved;
    }
    return ok;
}
}  // namespace

void PrefsFile::SetHardLinksForTesting(bool available) {
    g_hardLinks = available;
}

std::string PrefsFile::MoveAside(const std::string& path, const std::string& suffix) {
    const std::string folder = FolderOf(path);
    auto removeOriginal = [&](const std::string& target) -> std::string {
        if (::unlink(path.c_str()) != 0) return {};
        SyncFolder(folder);
        return target;
    };
    // FAT, exFAT and some FUSE mounts have no hard links: there the file is copied, then removed.
    bool copy = !g_hardLinks;
    std::optional<std::string> content;
    for (int i = 0; i < 1000; ++i) {
        // For suffix ".corrupt" the names tried are ".corrupt", ".corrupt.1" and so on up to
        // ".corrupt.999".
        std::string target = path + suffix + (i == 0 ? std::string() : "." + std::to_string(i));
        if (!copy) {
            // link() refuses an existing name, so older evidence is never replaced.
            if (::link(path.c_str(), target.c_str()) == 0) return removeOriginal(target);
            if (errno == EEXIST) continue;
            // These codes mean that a link cannot be made here, so the same target is tried again
            // as a copy. Other errors end the move.
            if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EXDEV &&
                errno != EMLINK && errno != ENOSYS)
                return {};
            copy = true;
        }
        // Read once and kept, so trying further names does not read the file again.
        if (!content) {
            try {
                content = Read(path);
            } catch (const std::exception&) {
                return {};
            }
            if (!content) return {};
        }
        if (!CreateExclusive(target, *content)) {
            if (errno == EEXIST) continue;
            return {};
        }
        // The original goes only once its copy is durable.
        if (!SyncFolder(folder)) {
            ::unlink(target.c_str());
            return {};
        }
        return removeOriginal(target);
    }
    return {};
}

void PrefsFile::RemoveStaleTemporaries(const std::string& path) {
    const std::string folder = FolderOf(path);
    const std::string prefix = TempPrefix(path);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    // Names are gathered first and removed after the listing, so the folder does not change while
    // it is being read.
    std::vector<std::string> stale;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name.rfind(prefix, 0) != 0) continue;
        char* end = nullptr;
        long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        if (pid <= 0 || *end != '.') continue;
        // Signal 0 sends nothing and only asks whether the process exists. EPERM means it does,
        // under another user, so only ESRCH marks a file as abandoned.
        if (pid != ::getpid() && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            stale.push_back(folder + "/" + name);
    }
    ::closedir(dir);
    for (auto& f : stale) ::unlink(f.c_str());
}

}  // namespace Engine
