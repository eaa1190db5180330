// No audio device: the real backend plays silently, and the tunes' positions
// still move with the clock, so the rules that follow the music (the finish
// 115.5 seconds into the after-goal tune) still come.
#include "platform/backend.h"
#include "platform/sdl/SdlBackend.h"
#include "play/Playfield.h"
#include "support/ScopedBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace qm {
namespace {

class NoAudioDevice : public ::testing::Test {
protected:
    void SetUp() override {
        const char* before = std::getenv("SDL_AUDIODRIVER");
        saved_ = before != nullptr ? before : "";
        hadValue_ = before != nullptr;
        ::setenv("SDL_AUDIODRIVER", "no-such-audio-device", 1);
        backend_.emplace();
        sdl_ = &backend_->sdl();
    }
    void TearDown() override {
        backend_.reset();
        if (hadValue_)
            ::setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
        else
            ::unsetenv("SDL_AUDIODRIVER");
    }

    // Made in SetUp, once the audio driver is named.
    std::optional<ScopedBackend> backend_;
    platform::SdlBackend* sdl_ = nullptr;
    std::string saved_;
    bool hadValue_ = false;
};

TEST_F(NoAudioDevice, TheGamePlaysSilentlyAndTunesStillAdvance) {
    Playfield pf;
    EXPECT_EQ(sdl_->audioDriver(), "dummy");
    // The tune played after the goal on difficulties 1 and 2.
    pf.playBgmOnce(qm::BgmTrack::Extra);
    using Clock = std::chrono::steady_clock;
    const auto begun = Clock::now();
    const double start = pf.bgmPosition();
    EXPECT_GE(start, 0.0);
    // The tune moves on with the clock, however long the machine takes to
    // let the audio thread run: never faster than real time (a buffer's
    // worth aside), and it does not stand still.
    double later = start;
    while (later - start < 0.2 && Clock::now() - begun < std::chrono::seconds(60)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        later = pf.bgmPosition();
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - begun).count();
    EXPECT_GE(later - start, 0.2) << "the tune stood still for a minute";
    EXPECT_LE(later - start, elapsed + 0.05);
    EXPECT_GT(pf.bgm[1]->lengthSeconds, 115.5) << "the after-goal tune ends before the finish";
}

}  // namespace
}  // namespace qm
