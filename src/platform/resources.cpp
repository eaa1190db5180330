// Finding and reading the files under res/: next to the executable first, so
// the game starts from any working folder, then relative to the working folder.
#include "platform/platform.h"

#include <filesystem>
#include <fstream>
#include <iterator>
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

} // namespace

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
    std::ifstream in(where, std::ios::binary);
    if (!in) throw ResourceError(path, "cannot open file");
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    if (in.bad()) throw ResourceError(path, "read error");
    return bytes;
}

} // namespace qm::platform
