// Contact sheets for reviewing the art: one PNG per group, every sheet's cells
// enlarged on a checkerboard with their grid and column numbers.
#pragma once

#include "pictures/Art.h"

#include <map>
#include <string>
#include <vector>

namespace qm::resgen {

class PreviewBook {
public:
    explicit PreviewBook(const ArtKit& kit) : kit_(kit) {}
    // Keeps a copy of the sheet at the group's preview scale.
    void add(const SheetLayout& layout, const Canvas& sheet);
    // Writes <dir>/<group>.png for every group added.
    void write(const std::string& dir) const;

private:
    struct Entry {
        SheetLayout layout;
        Canvas picture;
        double scale;
    };
    Canvas compose(const std::vector<Entry>& entries) const;

    const ArtKit& kit_;
    std::map<Group, std::vector<Entry>> groups_;
};

}  // namespace qm::resgen
