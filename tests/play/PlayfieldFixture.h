// A headless backend with one freshly built Playfield whose talk lines are
// recorded by category, and ways to read the sound record.
#pragma once

#include "support/CodePrinting.h"
#include "support/HeadlessFixture.h"

#include "panel/NekoTalkTable.h"
#include "play/Playfield.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qm::test {

// A Playfield that remembers every talk category it says, with the lives at the time.
class RecordingPlayfield : public Playfield {
public:
    struct Said {
        TalkCategory category;
        std::int64_t lives;
    };
    std::vector<Said> said;

    std::vector<TalkCategory> categories() const {
        std::vector<TalkCategory> out;
        for (const Said& s : said) out.push_back(s.category);
        return out;
    }

protected:
    void say(TalkCategory category) override {
        said.push_back({category, livesLeft});
        Playfield::say(category);
    }
};

class PlayfieldFixture : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        play = std::make_unique<RecordingPlayfield>();
        headless().clearSounds();
    }
    void TearDown() override {
        play.reset();
        HeadlessFixture::TearDown();
    }

    // How often `op` was recorded for the sound at `path` since the last clearSounds.
    int soundCount(const std::string& path, const std::string& op = "play") {
        int n = 0;
        for (const auto& s : headless().sounds()) n += (s.path == path && s.op == op) ? 1 : 0;
        return n;
    }

    // Moves the platform clock on by whole milliseconds.
    void advanceMs(std::int64_t ms) { headless().advanceClock(ms); }

    std::unique_ptr<RecordingPlayfield> play;
};

}  // namespace qm::test
