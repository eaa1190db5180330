#include "platform/sdl/PictureMemory.h"

#include <SDL_stdinc.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

using namespace qm::platform;

namespace {

// Whether the kernel would back the mapping holding `address` with huge
// pages, as /proc/self/smaps tells it.
bool hugePageEligible(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t from = 0;
        std::uintptr_t to = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= at && at < to;
        } else if (inside && line.rfind("THPeligible:", 0) == 0) {
            return line.find('1') != std::string::npos;
        }
    }
    return false;
}

bool hugePagesOnAdvice() {
    std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string text;
    std::getline(mode, text);
    return text.find("[madvise]") != std::string::npos;
}

}  // namespace

// SDL's memory goes through the C library as before (zeroed, grown, freed
// alike, mixing with blocks SDL made before); blocks of a huge page or more
// are advised, so a decoded picture is faulted in a few large pages.
TEST(PictureMemoryTest, SdlAllocatesAsBeforeAndLargeBlocksAskForHugePages) {
    void* before = SDL_malloc(64);
    setUpPictureMemory();
    SDL_free(before);

    const std::size_t large = 3 * HugePageSize;
    auto* zeroed = static_cast<unsigned char*>(SDL_calloc(large, 1));
    ASSERT_NE(zeroed, nullptr);
    EXPECT_EQ(zeroed[0], 0);
    EXPECT_EQ(zeroed[large - 1], 0);
    std::memset(zeroed, 7, 100);
    zeroed = static_cast<unsigned char*>(SDL_realloc(zeroed, 2 * large));
    ASSERT_NE(zeroed, nullptr);
    EXPECT_EQ(zeroed[99], 7);

    if (hugePagesOnAdvice()) {
        EXPECT_TRUE(hugePageEligible(zeroed + large));
    }
    SDL_free(zeroed);
}
