#include "platform/sdl/PicturePreload.h"

#include "support/TempPath.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <string>
#include <vector>

using namespace qm::platform;
namespace fs = std::filesystem;

namespace {

void writePng(const fs::path& path, int w, int h, Uint32 colour) {
    fs::create_directories(path.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, colour);
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

// A folder as the game's own: pictures, one in a folder below, one large
// enough to be streamed, one that is no picture at all, and a text file.
class PicturePreloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        writePng(folder / "glow.png", 4, 2, 0x80FFFFFF);
        writePng(folder / "cat" / "body.png", 3, 3, 0xFF204060);
        writePng(folder / "strip.png", 2000, 1000, 0xFF000000);
        std::ofstream(folder / "broken.png") << "no picture at all";
        std::ofstream(folder / "staff.txt") << "a list";
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string named(const std::string& file) { return (folder / file).generic_string(); }

    fs::path folder = tempPath("preload");
    WorkQueue queue{0, 2};
};

}  // namespace

TEST_F(PicturePreloadTest, ListsTheFoldersPicturesButNotTheStreamedOnes) {
    EXPECT_EQ(
        PicturePreload::picturesIn(folder.string(), 2'000'000),
        (std::vector<std::string>{named("broken.png"), named("cat/body.png"), named("glow.png")}));
}

// What the workers decoded is handed over once, ready to upload: in the
// texture's format, its translucency looked over. A file that fails, one not
// on the list and one taken before are left to the one asking.
TEST_F(PicturePreloadTest, HandsOverEachPictureDecodedOnce) {
    PicturePreload preload(PicturePreload::picturesIn(folder.string(), 2'000'000), queue, 2,
                           64 << 20);
    preload.settle();
    auto glow = preload.take(named("glow.png"));
    ASSERT_TRUE(glow.has_value());
    EXPECT_EQ(glow->pixels->format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(glow->picture->width, 4);
    EXPECT_FALSE(glow->picture->opaque);
    EXPECT_TRUE(glow->picture->seen(3, 1));
    auto body = preload.take(named("cat/body.png"));
    ASSERT_TRUE(body.has_value());
    EXPECT_TRUE(body->picture->opaque);
    EXPECT_EQ(body->picture->path, named("cat/body.png"));
    EXPECT_FALSE(preload.take(named("broken.png")).has_value());
    EXPECT_FALSE(preload.take(named("strip.png")).has_value());
    EXPECT_FALSE(preload.take(named("glow.png")).has_value());
}

// A picture asked for before any worker has started on it is the asker's:
// no worker decodes it afterwards. Workers hold back once the budget is
// spent, and go on as pictures are taken.
TEST_F(PicturePreloadTest, LeavesUnstartedPicturesAndKeepsToItsBudget) {
    {
        PicturePreload idle(PicturePreload::picturesIn(folder.string(), 2'000'000), queue, 0,
                            64 << 20);
        EXPECT_FALSE(idle.take(named("glow.png")).has_value());
    }
    PicturePreload preload(PicturePreload::picturesIn(folder.string(), 2'000'000), queue, 1, 1);
    preload.settle();
    // The broken file held nothing: the worker went on to the body.
    ASSERT_TRUE(preload.take(named("cat/body.png")).has_value());
    preload.settle();
    EXPECT_TRUE(preload.take(named("glow.png")).has_value());
}

// The one asking never waits for a worker (which runs at low priority and may
// not get a processor for a long while): a picture a worker has in hand is
// the asker's, and what the worker makes of it is dropped, holding nothing of
// the budget.
TEST_F(PicturePreloadTest, AskingForAPictureInHandNeverWaitsForTheWorker) {
    std::mutex gate;
    std::condition_variable opened;
    bool started = false;
    bool open = false;
    PicturePreload preload({named("glow.png"), named("cat/body.png")}, queue, 1, 1,
                           [&](const std::string& path) {
                               std::unique_lock<std::mutex> held(gate);
                               started = true;
                               opened.notify_all();
                               opened.wait(held, [&] { return open; });
                               return decodeForUpload(path, readResource(path));
                           });
    {
        std::unique_lock<std::mutex> held(gate);
        opened.wait(held, [&] { return started; });
    }
    EXPECT_FALSE(preload.take(named("glow.png")).has_value());  // in hand: not waited for
    {
        const std::lock_guard<std::mutex> held(gate);
        open = true;
    }
    opened.notify_all();
    preload.settle();
    // The dropped picture left the budget free for the next one.
    EXPECT_TRUE(preload.take(named("cat/body.png")).has_value());
    EXPECT_FALSE(preload.take(named("glow.png")).has_value());
}

// Closing the game never waits for a decode in hand (a hostile picture can
// take minutes): the preload goes at once, the pictures not started are never
// decoded, and the one in hand is dropped when it ends by itself.
TEST_F(PicturePreloadTest, GoesWithoutWaitingForADecodeInHand) {
    WorkQueue one(0, 1);
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> decodes{0};
    std::atomic<bool> waitedOut{false};
    {
        PicturePreload preload({named("glow.png"), named("cat/body.png")}, one, 2, 64 << 20,
                               [&](const std::string& path) {
                                   if (decodes++ == 0) {
                                       started.set_value();
                                       if (released.wait_for(std::chrono::minutes(1)) !=
                                           std::future_status::ready)
                                           waitedOut = true;
                                   }
                                   return decodeForUpload(path, readResource(path));
                               });
        started.get_future().wait();
    }
    EXPECT_FALSE(waitedOut);
    release.set_value();
    // The worker takes its tasks in turn: once this one has run, the
    // cancelled one would have run before it.
    one.run(WorkQueue::Priority::Ahead, [] {}).get();
    EXPECT_EQ(decodes, 1);
}
