// What the fault tests share: a scratch copy of the built res/ to damage, and
// bodies run each in a child process, so that a crash or a hang shows as such,
// each child starts with nothing loaded, and its peak memory can be read.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace qm::faults {

namespace fs = std::filesystem;

// A scratch folder holding a copy of the built res/ (by default the working
// folder while it lives).
class ScratchCopy {
public:
    explicit ScratchCopy(const std::string& tag, bool enter = true)
        : root_(fs::path(QM_SCRATCH) / ("copy-" + tag + "-" + std::to_string(::getpid()))),
          previous_(fs::current_path()) {
        fs::remove_all(root_);
        fs::create_directories(root_);
        // Linked, not copied: a damaged file is written anew, the built one stays.
        fs::copy(fs::path(QM_BUILT_RES), root_ / "res",
                 fs::copy_options::recursive | fs::copy_options::create_hard_links);
        if (enter) fs::current_path(root_);
    }
    ~ScratchCopy() {
        fs::current_path(previous_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    ScratchCopy(const ScratchCopy&) = delete;
    ScratchCopy& operator=(const ScratchCopy&) = delete;
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
    fs::path previous_;
};

// How a child ended: what its body returned, or how it died, and the most
// memory it held at once.
struct ChildEnd {
    std::string answer;
    std::int64_t peakBytes = 0;
};

struct Child {
    pid_t pid = -1;
    int pipe = -1;
};

// A hang that spins ends when the process has used this much processor time:
// the game's work, so a busy machine takes longer but never trips it. (A
// body runs for a few seconds of it; a hang that blocks is ctest's to end.)
constexpr rlim_t CpuSecondsAllowed = 600;

inline void limitCpuTime() {
    const rlimit limit{CpuSecondsAllowed, CpuSecondsAllowed + 10};
    ::setrlimit(RLIMIT_CPU, &limit);
}

inline Child startChild(const std::function<std::string()>& body) {
    int channel[2];
    if (::pipe(channel) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        limitCpuTime();
        const std::string message = body();
        const ssize_t written = ::write(channel[1], message.data(), message.size());
        ::_exit(written == static_cast<ssize_t>(message.size()) ? 0 : 3);
    }
    ::close(channel[1]);
    return {pid, channel[0]};
}

inline ChildEnd finishChild(const Child& child) {
    if (child.pid < 0) return {"(no child)", 0};
    ChildEnd end;
    char buffer[512];
    for (ssize_t n; (n = ::read(child.pipe, buffer, sizeof buffer)) > 0;) {
        end.answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(child.pipe);
    int status = 0;
    struct rusage usage {};
    ::wait4(child.pid, &status, 0, &usage);
    end.peakBytes = static_cast<std::int64_t>(usage.ru_maxrss) * 1024;
    if (WIFSIGNALED(status)) {
        end.answer = "(the game died of signal " + std::to_string(WTERMSIG(status)) + ")";
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        end.answer = "(the game ended abnormally)";
    }
    return end;
}

// Each body in its own child, a few at a time; the ends in the same order.
inline std::vector<ChildEnd> runChildren(const std::vector<std::function<std::string()>>& bodies) {
    constexpr std::size_t AtOnce = 4;
    std::vector<ChildEnd> ends(bodies.size());
    for (std::size_t first = 0; first < bodies.size(); first += AtOnce) {
        std::vector<Child> running;
        const std::size_t end = std::min(bodies.size(), first + AtOnce);
        for (std::size_t i = first; i < end; ++i) running.push_back(startChild(bodies[i]));
        for (std::size_t i = first; i < end; ++i) ends[i] = finishChild(running[i - first]);
    }
    return ends;
}

// Whether the process runs SDL's audio thread: the game opens its sound just
// after its window (and with it SDL's handling of SIGTERM), before the opening.
inline bool soundStarted(pid_t pid) {
    std::error_code error;
    for (const auto& task :
         fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind("SDLAudio", 0) == 0) return true;
    }
    return false;
}

}  // namespace qm::faults
