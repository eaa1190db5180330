#include "audio/StaffList.h"

#include <fstream>
#include <stdexcept>

namespace qm::resgen {

namespace {

constexpr std::size_t MaxEntryLength = 14;
constexpr std::size_t MaxEntries = 100;

}  // namespace

const std::vector<std::string>& staffEntries() {
    // The roles first, each credited to the team (its name and "TEAM" on two
    // lines, as a line holds 14 letters), then what the game is built with.
    // Blank entries ("_") open a gap between the groups of the roll.
    static const std::vector<std::string> entries = {
        "QUIBBLEMOOR", "_",           "PROGRAM",    "QUIBBLEMOOR", "TEAM",       "_",
        "ART",         "QUIBBLEMOOR", "TEAM",       "_",           "MUSIC",      "QUIBBLEMOOR",
        "TEAM",        "_",           "BUILT_WITH", "_",           "SDL2",       "SDL2_IMAGE",
        "SDL2_TTF",    "DEAR_IMGUI",  "LIBOGG",     "LIBVORBIS",   "LIBSNDFILE", "LIBEBUR128",
        "CAIRO",       "FREETYPE",    "FONTCONFIG", "GNU_UNIFONT", "IPA_FONTS",  "GOOGLETEST",
        "CMAKE",       "GCC",         "DEBIAN",     "_",           "THANK_YOU",  "FOR_PLAYING",
    };
    return entries;
}

bool staffEntryFits(const std::string& entry) {
    if (entry.empty() || entry.size() > MaxEntryLength) {
        return false;
    }
    for (const char c : entry) {
        const bool ok =
            (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == 'd' || c == 'e' || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

void writeStaffList(const std::string& path) {
    const auto& entries = staffEntries();
    if (entries.size() > MaxEntries) {
        throw std::runtime_error("staff list holds more than 100 entries");
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const auto& entry : entries) {
        if (!staffEntryFits(entry)) {
            throw std::runtime_error("staff entry does not fit the roll: " + entry);
        }
        out << entry << '\n';
    }
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace qm::resgen
