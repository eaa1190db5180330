/*
 * Finds an installed font file through Fontconfig. findSystemFont escapes the face name, then
 * tries three lookups in turn: the name with Japanese coverage, any sans-serif face with Japanese
 * coverage, and any sans-serif face. It stops at the first lookup that yields a file. match frees
 * both the parsed pattern and the matched font before returning.
 */
#include "platform/sdl/SystemFont.h"

#include <fontconfig/fontconfig.h>

namespace qm::platform {

namespace {

FontFile match(const std::string& name, bool japanese) {
    FontFile found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
    if (pattern == nullptr) return found;
    if (japanese) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(nullptr, pattern, &result);
    if (font != nullptr) {
        FcChar8* file = nullptr;
        int index = 0;
        // The index is read only once a file is found, so a font without FC_INDEX keeps index 0.
        if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
            found.path = reinterpret_cast<const char*>(file);
            if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch)
                found.index = index;
        }
        FcPatternDestroy(font);
    }
    FcPatternDestroy(pattern);
    return found;
}

}  // namespace

FontFile findSystemFont(const std::string& faceUtf8) {
    // A failed FcInit gives the same empty path as finding nothing.
    if (!FcInit()) return {};
    // Fontconfig's name syntax gives '-', ':' and ',' meanings of their own.
    std::string name;
    for (char c : faceUtf8) {
        // Backslash is escaped too, so a literal one is not read as an escape; "A-B" becomes
        // "A\-B".
        if (c == '-' || c == ':' || c == ',' || c == '\\') name.push_back('\\');
        name.push_back(c);
    }
    FontFile found = match(name, true);
    if (found.path.empty()) found = match("sans-serif", true);
    if (found.path.empty()) found = match("sans-serif", false);
    return found;
}

}  // namespace qm::platform
