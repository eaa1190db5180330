// Every file under res/ missing, and every picture, effect and tune cut short
// or overwritten with noise: the game stops with one message that names the
// file, never a crash or a hang. The program runs from a copy of res/ in a
// scratch folder (this test program lies where no res/ is, so the copy is the
// one found). The entry itself is run as a process for two of the cases, to
// see its exit status and its message, and that it loses nothing as it ends.
#include "FaultRuns.h"
#include "bot/DrivenBackend.h"
#include "bot/GameDriver.h"
#include "bot/RandomPad.h"
#include "platform/backend.h"
#include "platform/headless/HeadlessBackend.h"
#include "shell/GameMain.h"
#include "shell/Globals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace qm {
namespace {

namespace fs = std::filesystem;
using faults::ScratchCopy;

// Every file the game reads, by the names it uses.
const std::vector<std::string>& gameFiles() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> f{"res/sprites.png",
                                   "res/sprites_another.png",
                                   "res/shiftFrame2.png",
                                   "res/UI.png",
                                   "res/flag.wav",
                                   "res/power.wav",
                                   "res/shift.wav",
                                   "res/pipi.wav",
                                   "res/bomb.wav",
                                   "res/pi67.wav",
                                   "res/noise09.wav",
                                   "res/prayer1.wav",
                                   "res/coin07.wav",
                                   "res/pv.ogg",
                                   "res/satsui.ogg",
                                   "res/option.ogg",
                                   "res/ED.ogg",
                                   "res/font_bc.png",
                                   "res/rankingtag.png",
                                   "res/font_bn.png",
                                   "res/font_wn.png",
                                   "res/font_gt.png",
                                   "res/font_gn.png",
                                   "res/font_hr.png",
                                   "res/ani_ranking.png",
                                   "res/rankin.png",
                                   "res/icons.png",
                                   "res/ani_gameOver.png",
                                   "res/clear-Sheet_1.png",
                                   "res/clear-Sheet_2.png",
                                   "res/HowToPlay-Sheet.png",
                                   "res/cursor3.png",
                                   "res/ani_clear.png",
                                   "res/ani_press.png",
                                   "res/explosion.png",
                                   "res/whiteLife.png",
                                   "res/neko/body_22.png",
                                   "res/neko/body_head.png",
                                   "res/neko/body_light_3.png",
                                   "res/neko/body_pi.png",
                                   "res/neko/face_f_1_16.png",
                                   "res/neko/face_mayu.png",
                                   "res/neko/face_mouth.png",
                                   "res/neko/ring_back_2.png",
                                   "res/neko/ring_front_2.png",
                                   "res/staffs.txt",
                                   "res/noise.wav",
                                   "res/bobobo-bo.bo-bobo.wav",
                                   "res/sword.wav",
                                   "res/decision21.wav",
                                   "res/bomb1.wav",
                                   "res/chime00.wav",
                                   "res/strike1.wav",
                                   "res/ranking_normal.png",
                                   "res/circle.png"};
        for (int k = 0; k < 16; ++k) f.push_back("res/op" + std::to_string(k) + ".png");
        for (int k = 0; k < 10; ++k) f.push_back("res/back(" + std::to_string(k) + ").jpg");
        return f;
    }();
    return files;
}

enum class Damage { Missing, Truncated, Garbage };

std::string damageName(Damage d) {
    switch (d) {
    case Damage::Missing:
        return "Missing";
    case Damage::Truncated:
        return "Truncated";
    default:
        return "Garbage";
    }
}

// Damages one file of the scratch copy and puts it back afterwards.
class DamagedFile {
public:
    DamagedFile(const fs::path& root, const std::string& file, Damage damage)
        : path_(root / file), saved_(path_.string() + ".saved") {
        fs::rename(path_, saved_);
        if (damage == Damage::Missing) return;
        std::ifstream in(saved_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        if (damage == Damage::Truncated) {
            bytes.resize(bytes.size() / 2);
        } else {
            std::mt19937 noise(static_cast<unsigned>(bytes.size()));
            for (char& c : bytes) c = static_cast<char>(noise() & 0xFF);
        }
        std::ofstream out(path_, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~DamagedFile() {
        std::error_code ec;
        fs::remove(path_, ec);
        fs::rename(saved_, path_, ec);
    }

private:
    fs::path path_;
    fs::path saved_;
};

// Runs the program's body on the headless backend and returns what escaped it
// ("" for nothing). With `playFrames` 0 the window is closed at once, which
// still loads every resource of the start-up and of a run; otherwise a random
// pad plays that long first, for the pictures a run loads only when it needs
// them (the explosion sheet, at the first bomb that goes off).
std::string runBody(bot::Int playFrames) {
    auto driven =
        std::make_unique<bot::DrivenBackend>(std::make_unique<platform::HeadlessBackend>());
    driven->forwardDraws(false);
    bot::DrivenBackend& pad = *driven;
    auto previous = platform::installBackend(std::move(driven));
    std::string escaped;
    try {
        if (playFrames == 0) {
            pad.closeWindow();
            gameMain();
        } else {
            bot::RandomPad player(0, 5);
            bot::GameDriver(pad, player).play(playFrames, false);
        }
    } catch (const std::exception& e) {
        escaped = e.what();
        if (escaped.empty()) escaped = "(an exception without a message)";
    }
    releaseGlobals();
    platform::installBackend(std::move(previous));
    return escaped;
}

// What each body returned, each run in a child of its own.
std::vector<std::string> answersOf(const std::vector<std::function<std::string()>>& bodies) {
    std::vector<std::string> answers;
    for (const faults::ChildEnd& end : faults::runChildren(bodies)) answers.push_back(end.answer);
    return answers;
}

TEST(ResourceFiles, TheListNamesEveryBuiltFile) {
    std::vector<std::string> built;
    for (const auto& entry : fs::recursive_directory_iterator(QM_BUILT_RES)) {
        if (entry.is_regular_file())
            built.push_back("res/" + fs::relative(entry.path(), QM_BUILT_RES).string());
    }
    std::vector<std::string> named = gameFiles();
    std::sort(built.begin(), built.end());
    std::sort(named.begin(), named.end());
    EXPECT_EQ(named.size(), 81u);
    EXPECT_EQ(built, named);
}

TEST(ResourceFiles, AnIntactCopyRunsWithoutComplaint) {
    ScratchCopy copy("intact");
    const auto answers = answersOf({[] { return runBody(0); }, [] { return runBody(3000); }});
    EXPECT_EQ(answers[0], "");
    EXPECT_EQ(answers[1], "");
}

class DamagedResource : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedResource, StopsTheGameWithOneMessageNamingTheFile) {
    const Damage damage = GetParam();
    std::vector<std::string> files;
    for (const std::string& file : gameFiles()) {
        // A staff list is text: any bytes make a list (see the staff list tests).
        if (damage == Damage::Missing || file != "res/staffs.txt") files.push_back(file);
    }
    // One scratch copy per file, each damaged in its own way, run side by side.
    std::vector<std::unique_ptr<ScratchCopy>> copies;
    std::vector<std::unique_ptr<DamagedFile>> damaged;
    std::vector<std::function<std::string()>> quick;
    std::vector<std::function<std::string()>> played;
    for (std::size_t i = 0; i < files.size(); ++i) {
        copies.push_back(
            std::make_unique<ScratchCopy>(damageName(damage) + std::to_string(i), false));
        damaged.push_back(std::make_unique<DamagedFile>(copies.back()->root(), files[i], damage));
        const fs::path root = copies.back()->root();
        quick.push_back([root] {
            fs::current_path(root);
            return runBody(0);
        });
        played.push_back([root] {
            fs::current_path(root);
            return runBody(3000);
        });
    }
    std::vector<std::string> answers = answersOf(quick);
    // What the start-up does not load, a run loads once it needs it.
    std::vector<std::function<std::string()>> again;
    std::vector<std::size_t> which;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (answers[i].empty()) {
            again.push_back(played[i]);
            which.push_back(i);
        }
    }
    const std::vector<std::string> later = answersOf(again);
    for (std::size_t k = 0; k < which.size(); ++k) answers[which[k]] = later[k];

    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string quoted = "\"" + files[i] + "\"";
        EXPECT_NE(answers[i].find(quoted), std::string::npos)
            << damageName(damage) << " " << files[i] << ": " << answers[i];
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFile, DamagedResource,
                         ::testing::Values(Damage::Missing, Damage::Garbage),
                         [](const ::testing::TestParamInfo<Damage>& testInfo) {
                             return damageName(testInfo.param);
                         });

// Files cut in half: every loader checks that its file is whole, so a tune cut
// short can never end the music (and with it the finish rules) early.
INSTANTIATE_TEST_SUITE_P(CutShort, DamagedResource, ::testing::Values(Damage::Truncated),
                         [](const ::testing::TestParamInfo<Damage>& testInfo) {
                             return damageName(testInfo.param);
                         });

// The real program, as a process: its exit status and what it writes on stderr.
struct Exit {
    int status = -1;  // -1 when it did not exit by itself
    std::string errors;
};

// Runs the program from its folder on SDL's dummy drivers. With `closeOnceUp`
// the window is closed (SIGTERM, which SDL turns into a quit) as soon as the
// sound is up, so the opening ends at its first frame and the first run loads
// at once: what happens then does not wait for the opening to play in real time.
Exit runProgram(const fs::path& program, bool closeOnceUp) {
    const fs::path log = program.parent_path() / "stderr.txt";
    const pid_t pid = ::fork();
    if (pid == 0) {
        faults::limitCpuTime();
        const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = ::open("/dev/null", O_WRONLY);
        if (err < 0 || null < 0 || ::chdir(program.parent_path().c_str()) != 0) ::_exit(127);
        ::dup2(null, 1);
        ::dup2(err, 2);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    Exit e;
    int raw = 0;
    bool ended = false;
    while (closeOnceUp && !ended) {
        ended = ::waitpid(pid, &raw, WNOHANG) == pid;
        if (!ended && faults::soundStarted(pid)) {
            ::kill(pid, SIGTERM);
            break;
        }
        ::usleep(10000);
    }
    if (!ended) ::waitpid(pid, &raw, 0);
    e.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(log);
    e.errors.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return e;
}

TEST(ResourceFiles, TheProgramExitsNonZeroWithTheFileNamedOnce) {
    ScratchCopy copy("program");
    const fs::path program = copy.root() / "quibblemoor";
    fs::copy_file(QM_PROGRAM, program);
    // One file the opening needs first; one the first run needs, with the
    // window closed during the opening (the run still loads, then ends).
    const struct {
        std::string file;
        Damage damage;
        bool closeOnceUp;
    } cases[] = {
        {"res/op0.png", Damage::Missing, false},
        {"res/sprites.png", Damage::Garbage, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(damageName(c.damage) + " " + c.file);
        DamagedFile broken(copy.root(), c.file, c.damage);
        const Exit e = runProgram(program, c.closeOnceUp);
        EXPECT_GT(e.status, 0) << "exit status " << e.status << "; " << e.errors;
        // The sanitizer build checks for memory lost at every exit, this one too.
        EXPECT_EQ(e.errors.find("LeakSanitizer"), std::string::npos) << e.errors;
        const std::string quoted = "\"" + c.file + "\"";
        const auto first = e.errors.find(quoted);
        EXPECT_NE(first, std::string::npos) << e.errors;
        if (first != std::string::npos) {
            EXPECT_EQ(e.errors.find(quoted, first + 1), std::string::npos)
                << "named twice: " << e.errors;
        }
    }
}

}  // namespace
}  // namespace qm
