// The display going away under the game: the real program runs on a private
// X server (Xvfb), which is then ended. The game must end at once with a line
// on stderr that says what happened and a non-zero exit, and never spin or
// wait on the dead connection while it ends. Nothing here is timed on the
// clock: a spin shows as the game's own processor time growing after the
// display went; a wait that never ends is caught by a bound no busy machine
// comes near.
#include "FaultRuns.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace qm {
namespace {

namespace fs = std::filesystem;

// Xvfb on a free display number, which it writes to the pipe.
pid_t startDisplay(std::string& display) {
    int numberPipe[2];
    if (::pipe(numberPipe) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::dup2(numberPipe[1], 3);
        ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1400x1100x24", "-nolisten",
                 "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(numberPipe[1]);
    std::string number;
    char c = 0;
    while (::read(numberPipe[0], &c, 1) == 1 && c != '\n') number.push_back(c);
    ::close(numberPipe[0]);
    display = ":" + number;
    return number.empty() ? -1 : pid;
}

pid_t startGame(const std::string& display, const fs::path& log) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        faults::limitCpuTime();
        const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(err, 2);
        ::setenv("DISPLAY", display.c_str(), 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::unsetenv("SDL_VIDEODRIVER");
        ::unsetenv("WAYLAND_DISPLAY");
        ::execl(QM_PROGRAM, QM_PROGRAM, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// Processor time the process has used, all its threads, in seconds (-1 when gone).
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string skip;
    for (int i = 3; i < 14; ++i) fields >> skip;  // state .. cmajflt
    long user = 0;
    long system = 0;
    fields >> user >> system;
    return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Far beyond what ending takes; only a game that blocks forever reaches it.
constexpr int PatienceSeconds = 300;
// Processor time the game may use after the display went: more than any
// loading between two looks at the window takes, even in the sanitizer build.
constexpr double SpinSeconds = 10;

struct Ending {
    int status = -1;  // waitpid's
    bool spun = false;
    bool blocked = false;
};

// Waits for the game, noting whether it burned processor time or never ended.
Ending awaitEnd(pid_t game, double cpuAtLoss) {
    Ending end;
    for (int tick = 0; tick < PatienceSeconds * 20; ++tick) {
        if (::waitpid(game, &end.status, WNOHANG) == game) return end;
        if (cpuSeconds(game) - cpuAtLoss > SpinSeconds) {
            end.spun = true;
            break;
        }
        ::usleep(50000);
    }
    end.blocked = !end.spun;
    ::kill(game, SIGKILL);
    ::waitpid(game, &end.status, 0);
    return end;
}

// Once the window is up and the game has used `cpuAfterWindow` more seconds of
// processor time, the display is ended with `signal`.
struct Trial {
    std::string display;
    bool windowOpened = false;
    Ending end;
};

Trial runTrial(int signal, double cpuAfterWindow, const fs::path& log) {
    Trial t;
    const pid_t server = startDisplay(t.display);
    if (server <= 0) return t;
    const pid_t game = startGame(t.display, log);
    double start = -1;
    bool ended = false;
    for (int tick = 0; tick < PatienceSeconds * 100 && !ended; ++tick) {
        if (start < 0 && faults::soundStarted(game)) start = cpuSeconds(game);
        if (start >= 0 && cpuSeconds(game) - start >= cpuAfterWindow) break;
        ended = ::waitpid(game, &t.end.status, WNOHANG) == game;
        ::usleep(10000);
    }
    t.windowOpened = start >= 0 && !ended;
    const double atLoss = cpuSeconds(game);
    ::kill(server, signal);
    ::waitpid(server, nullptr, 0);
    if (!ended) t.end = awaitEnd(game, atLoss);
    return t;
}

TEST(DisplayGone, TheGameEndsAtOnceSayingSo) {
    const fs::path scratch = fs::path(QM_SCRATCH) / ("display-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    const fs::path log = scratch / "stderr.txt";
    // The display ends politely or is killed; as soon as the window is up, or
    // while the opening runs (its pictures decoding beside it).
    const struct {
        int signal;
        double cpuAfterWindow;  // the game's own processor seconds
    } cases[] = {{SIGTERM, 0}, {SIGKILL, 0}, {SIGKILL, 1.5}, {SIGTERM, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE("signal " + std::to_string(c.signal) + " after " +
                     std::to_string(c.cpuAfterWindow) + " s");
        const Trial t = runTrial(c.signal, c.cpuAfterWindow, log);
        ASSERT_FALSE(t.display.empty()) << "Xvfb did not start (is it installed?)";
        std::ifstream in(log);
        const std::string errors((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
        EXPECT_TRUE(t.windowOpened) << "the game ended before its window opened: " << errors;
        EXPECT_FALSE(t.end.spun) << "the game spun after the display went: " << errors;
        EXPECT_FALSE(t.end.blocked) << "the game never ended: " << errors;
        EXPECT_TRUE(WIFEXITED(t.end.status) && WEXITSTATUS(t.end.status) != 0)
            << "status " << t.end.status << ": " << errors;
        EXPECT_NE(errors.find("the display \"" + t.display + "\" went away"), std::string::npos)
            << errors;
        EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
    }
    fs::remove_all(scratch);
}

}  // namespace
}  // namespace qm
