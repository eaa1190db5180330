// A path for a scratch file that no other test process uses at the same time
// (ctest runs tests in parallel processes).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

inline std::filesystem::path tempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("qm-" + std::to_string(::getpid()) + "-" + name);
}
