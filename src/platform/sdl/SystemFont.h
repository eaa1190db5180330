// Finding an installed font file for a face name. The game asks for a Japanese
// gothic face by its Windows name, which the desktop does not alias, so the
// lookup asks for Japanese coverage too; any sans face is the last resort.
#pragma once

#include <string>

namespace qm::platform {

struct FontFile {
    std::string path;  // empty when nothing at all is installed
    int index = 0;     // face within a collection
};

FontFile findSystemFont(const std::string& faceUtf8);

}  // namespace qm::platform
