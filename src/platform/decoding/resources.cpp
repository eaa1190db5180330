// Finding and reading the files under res/: next to the executable first, so
// the game starts from any working folder, then relative to the working folder.
// Any file may be damaged or replaced, so nothing but a regular file of a sane
// size is read, and the file's kind and size are known before it is opened.
#include "platform/platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace qm::platform {

namespace fs = std::filesystem;

namespace {

fs::path executableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path{} : exe.parent_path();
}

// Anything there, followed through links: a folder or a device in the place of
// a file is found, and then refused by name as what it is. What cannot even
// be looked up (a folder on the way that may not be read) is refused with the
// system's own reason, not taken for missing.
bool present(const std::string& path, const fs::path& p) {
    struct stat info {};
    if (::stat(p.c_str(), &info) == 0) return true;
    if (errno == ENOENT || errno == ENOTDIR) return false;
    throw ResourceError(path, std::string("cannot look up the file: ") + std::strerror(errno));
}

// Refuses what is no regular file, or is empty or too large, by what it is.
void checkKind(const std::string& path, const struct stat& info) {
    if (!S_ISREG(info.st_mode)) throw ResourceError(path, "not a regular file");
    if (info.st_size > MaxResourceBytes) {
        throw ResourceError(path, "too large (" + std::to_string(info.st_size) +
                                      " bytes; the game reads at most " +
                                      std::to_string(MaxResourceBytes) + ")");
    }
}

// Closes the descriptor however the read ends.
struct OpenFile {
    int fd;
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::string resolveResource(const std::string& path) {
    const fs::path given(path);
    if (given.is_absolute()) {
        if (present(path, given)) return path;
        throw ResourceError(path, "file not found");
    }
    const fs::path exeDir = executableFolder();
    if (!exeDir.empty() && present(path, exeDir / given)) return (exeDir / given).string();
    if (present(path, given)) return path;
    throw ResourceError(path, "file not found");
}

std::vector<unsigned char> readResource(const std::string& path) {
    const std::string where = resolveResource(path);
    struct stat info {};
    if (::stat(where.c_str(), &info) != 0) throw ResourceError(path, std::strerror(errno));
    checkKind(path, info);
    // Never waits on the other end of a pipe, even one swapped in since: the
    // open does not block, and what was opened is checked again.
    const OpenFile file{::open(where.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0)
        throw ResourceError(path, std::string("cannot open file: ") + std::strerror(errno));
    if (::fstat(file.fd, &info) != 0) throw ResourceError(path, std::strerror(errno));
    checkKind(path, info);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw ResourceError(path, std::string("read error: ") + std::strerror(errno));
        if (n == 0) throw ResourceError(path, "read error: the file shrank while read");
        got += static_cast<std::size_t>(n);
    }
    return bytes;
}

}  // namespace qm::platform
