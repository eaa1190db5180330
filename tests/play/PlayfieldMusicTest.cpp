// The tunes of a run: loop starts, the first playing tune, and the fade.
#include "PlayfieldFixture.h"

#include "platform/platform.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using test::PlayfieldFixture;

class PlayfieldMusicTest : public PlayfieldFixture {
protected:
    // Volumes last set on `path`, in order.
    std::vector<double> volumes(const std::string& path) {
        // Reads the sound record kept since the last clearSounds.
        std::vector<double> out;
        for (const auto& s : headless().sounds()) {
            if (s.path == path && s.op == "volume") out.push_back(s.value);
        }
        return out;
    }
};

TEST_F(PlayfieldMusicTest, LoopingTunesRepeatFromTheirLoopStart) {
    for (auto [track, path, start] :
         {std::tuple<BgmTrack, const char*, double>{BgmTrack::Play, "res/pv.ogg", 8.108},
          {BgmTrack::Option, "res/option.ogg", 0.0}}) {
        headless().clearSounds();
        play->playBgmLoop(track);
        // A looping start is expected as exactly two records: a loop op carrying the loop start in
        // seconds (8.108 for the play tune, 0 for the option tune), then volume 1.0.
        ASSERT_EQ(headless().sounds().size(), 2u);
        EXPECT_EQ(headless().sounds()[0].op, "loop");
        EXPECT_EQ(headless().sounds()[0].path, path);
        EXPECT_DOUBLE_EQ(headless().sounds()[0].value, start);
        EXPECT_EQ(volumes(path), std::vector<double>{1.0});
    }
}

TEST_F(PlayfieldMusicTest, StartingATuneCancelsTheFadeAtFullVolume) {
    play->playBgmLoop(BgmTrack::Play);
    play->fadeActive = true;
    play->fadeSeconds = 15.0;
    play->fadeStart = play->realSeconds();
    advanceMs(3000);
    // One fade step after 3 of 15 seconds lowers pv.ogg before the new tune starts.
    play->stepBgmFade();
    headless().clearSounds();
    play->playBgmOnce(BgmTrack::Ending);
    EXPECT_FALSE(play->fadeActive);
    EXPECT_EQ(soundCount("res/ED.ogg"), 1);
    EXPECT_EQ(volumes("res/ED.ogg"), std::vector<double>{1.0});
    play->stepBgmFade();
    // With the fade cancelled, later steps leave the old tune's volume alone.
    EXPECT_TRUE(volumes("res/pv.ogg").empty());
}

TEST_F(PlayfieldMusicTest, TheLowerIndexWinsWhenTwoTunesPlay) {
    play->playBgmLoop(BgmTrack::Option);
    advanceMs(2000);
    play->playBgmLoop(BgmTrack::Play);
    advanceMs(1000);
    // Both tunes are playing, and bpm and position come from Play, the lower track index. Its
    // position is 1.0 s since it started 1 s ago, while Option has run for 3 s.
    EXPECT_EQ(play->bgmBpm(), 152);
    EXPECT_DOUBLE_EQ(play->bgmPosition(), 1.0);
    play->fadeActive = true;
    play->fadeSeconds = 10.0;
    play->fadeStart = play->realSeconds();
    advanceMs(5000);
    headless().clearSounds();
    play->stepBgmFade();
    // Halfway through a 10 s fade gives volume 0.5, applied only to the tune that wins.
    EXPECT_EQ(volumes("res/pv.ogg"), std::vector<double>{0.5});
    EXPECT_TRUE(volumes("res/option.ogg").empty());
    play->stopBgm();
    play->playBgmLoop(BgmTrack::Option);
    EXPECT_EQ(play->bgmBpm(), 115);
}

TEST_F(PlayfieldMusicTest, AFadeThatReachesSilenceEndsAndTheTunePlaysOn) {
    play->playBgmLoop(BgmTrack::Play);
    play->fadeActive = true;
    play->fadeSeconds = 10.0;
    play->fadeStart = play->realSeconds();
    advanceMs(10500);
    headless().clearSounds();
    play->stepBgmFade();
    // Past the fade's length the volume stays at 0 and the fade ends, but the tune is not stopped.
    EXPECT_EQ(volumes("res/pv.ogg"), std::vector<double>{0.0});
    EXPECT_FALSE(play->fadeActive);
    EXPECT_TRUE(platform::_sndPlaying(play->bgm[static_cast<std::size_t>(BgmTrack::Play)]));
}

TEST_F(PlayfieldMusicTest, DuringTheGoalSilenceNothingPlaysAndTheFadeWaits) {
    play->playBgmLoop(BgmTrack::Play);
    play->goal = 2560;
    play->scroll = 2399;
    // At scroll 2399, 161 short of the goal, a tick starts the fade.
    play->tick();  // the fade starts
    play->scroll = 2559;
    play->levelCounter = 10;
    // One short of the goal with levelCounter 10, a tick stops all music, so bpm and position
    // report -1.
    play->tick();  // the goal stops the music
    EXPECT_EQ(play->bgmBpm(), -1);
    EXPECT_DOUBLE_EQ(play->bgmPosition(), -1.0);
    headless().clearSounds();
    play->stepBgmFade();
    EXPECT_TRUE(headless().sounds().empty());
    // With nothing playing, a fade step records no volume and leaves the fade active.
    EXPECT_TRUE(play->fadeActive);
}

}  // namespace
}  // namespace qm
