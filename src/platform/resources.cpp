// Finding and reading the files under res/: next to the executable first, so
// the game starts from any working folder, then relative to the working folder.
#include "platform/platform.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace qm::platform {

namespace fs = std::filesystem;

namespace {

fs::path executableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path{} : exe.parent_path();
}

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

}  // namespace

std::string resolveResource(const std::string& path) {
    const fs::path given(path);
    if (given.is_absolute()) {
        if (isFile(given)) return path;
        throw ResourceError(path, "file not found");
    }
    const fs::path exeDir = executableFolder();
    if (!exeDir.empty() && isFile(exeDir / given)) return (exeDir / given).string();
    if (isFile(given)) return path;
    throw ResourceError(path, "file not found");
}

std::vector<unsigned char> readResource(const std::string& path) {
    const std::string where = resolveResource(path);
    std::ifstream in(where, std::ios::binary | std::ios::ate);
    if (!in) throw ResourceError(path, "cannot open file");
    const std::streamoff size = in.tellg();
    if (size < 0) throw ResourceError(path, "read error");
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        throw ResourceError(path, "read error");
    return bytes;
}

}  // namespace qm::platform
