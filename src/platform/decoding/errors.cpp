// The two failure types: the game's own numbered errors and missing resources.
#include "platform/platform.h"

namespace qm {

GameError::GameError(std::int64_t code, const std::string& message)
    : std::runtime_error("error " + std::to_string(code) + (message.empty() ? "" : ": " + message)),
      code_(code) {}

}  // namespace qm

namespace qm::platform {

ResourceError::ResourceError(const std::string& path, const std::string& why)
    : std::runtime_error("cannot load resource \"" + path + "\": " + why), path_(path) {}

}  // namespace qm::platform
