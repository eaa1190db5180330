// Reading the headless draw record back as what the panel meant to show.
#pragma once

#include "platform/headless/HeadlessBackend.h"

#include <algorithm>
#include <string>
#include <vector>

namespace panel_test {

using qm::platform::DrawKind;
using qm::platform::DrawRecord;

// The texture draws of one sheet, in drawing order.
inline std::vector<DrawRecord> drawsOf(const std::vector<DrawRecord>& draws,
                                       const std::string& path) {
    std::vector<DrawRecord> out;
    for (const DrawRecord& d : draws) {
        if (d.kind == DrawKind::Tex && d.path == path) out.push_back(d);
    }
    return out;
}

// The text a one-character-per-glyph font drew on row `y`, read back from
// the source x of each glyph (glyph i starts at cellWidth * i), left to right.
inline std::u16string textOnRow(const std::vector<DrawRecord>& draws, const std::string& path,
                                const std::u16string& charset, double cellWidth, double y) {
    std::vector<DrawRecord> row;
    for (const DrawRecord& d : drawsOf(draws, path)) {
        if (d.dstY == y) row.push_back(d);
    }
    std::sort(row.begin(), row.end(),
              [](const DrawRecord& a, const DrawRecord& b) { return a.dstX < b.dstX; });
    std::u16string text;
    for (const DrawRecord& d : row) {
        text += charset[static_cast<std::size_t>(d.srcX / cellWidth)];
    }
    return text;
}

}  // namespace panel_test
