// Installs a fresh SDL backend (offscreen unless asked otherwise) for as long
// as it lives and then puts back whatever backend was installed before. Tests
// that draw real pixels hold one for the length of each test.
#pragma once

#include "platform/backend.h"
#include "platform/sdl/SdlBackend.h"

#include <memory>

// Global, so tests inside namespace qm and outside it name it alike.
class ScopedBackend {
public:
    using SdlBackend = qm::platform::SdlBackend;

    explicit ScopedBackend(SdlBackend::Mode mode = SdlBackend::Mode::Offscreen) {
        auto fresh = std::make_unique<SdlBackend>(mode);
        sdl_ = fresh.get();
        previous_ = qm::platform::installBackend(std::move(fresh));
    }
    ~ScopedBackend() { qm::platform::installBackend(std::move(previous_)); }
    ScopedBackend(const ScopedBackend&) = delete;
    ScopedBackend& operator=(const ScopedBackend&) = delete;

    SdlBackend& sdl() const { return *sdl_; }

private:
    SdlBackend* sdl_ = nullptr;
    std::unique_ptr<qm::platform::Backend> previous_;
};
