#include "platform/sdl/PicturePreload.h"

#include "platform/decoding/MediaFiles.h"

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>
#include <unordered_map>
#include <utility>

namespace qm::platform {

namespace fs = std::filesystem;

namespace {

// Where the game's resource folder lies: beside the executable first, then
// in the working folder, as single files are found.
fs::path resourceFolder(const std::string& folder) {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (!error && fs::is_directory(exe.parent_path() / folder, error))
        return exe.parent_path() / folder;
    if (fs::is_directory(folder, error)) return folder;
    return {};
}

bool isPicture(const fs::path& file) {
    const std::string ext = file.extension().string();
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

// A PNG at least this large, by its header, is streamed rather than kept.
bool largePng(const fs::path& file, std::uint64_t pixels) {
    std::vector<unsigned char> head(33);  // the signature and the IHDR chunk
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size())) ||
        !isPng(head))
        return false;
    try {
        const PictureSize size = headerSize(file.string(), head);
        return static_cast<std::uint64_t>(size.width) * static_cast<std::uint64_t>(size.height) >=
               pixels;
    } catch (const ResourceError&) {
        return false;  // no PNG header: left to the one who asks for it
    }
}

std::size_t bytesOf(const DecodedPicture& decoded) {
    return static_cast<std::size_t>(decoded.pixels->pitch) *
           static_cast<std::size_t>(decoded.pixels->h);
}

}  // namespace

std::vector<std::string> PicturePreload::picturesIn(const std::string& folder,
                                                    std::uint64_t streamedPixels) {
    std::vector<std::string> paths;
    const fs::path root = resourceFolder(folder);
    if (root.empty()) return paths;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error) || !isPicture(it->path())) continue;
        if (largePng(it->path(), streamedPixels)) continue;
        paths.push_back((fs::path(folder) / it->path().lexically_relative(root)).generic_string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

DecodedPicture PicturePreload::decodeFile(const std::string& path) {
    return decodeForUpload(path, readResource(path));
}

// What the preload shares with its tasks on the queue.
struct PicturePreload::Shared : std::enable_shared_from_this<Shared> {
    // Waiting: not yet queued; Queued: a task will decode it; InHand: being
    // decoded; Ready: decoded, not yet taken; Done: taken (or asked for).
    enum class State { Waiting, Queued, InHand, Ready, Done };
    struct Entry {
        State state = State::Waiting;
        std::optional<DecodedPicture> decoded;
    };

    Shared(WorkQueue& work, Decode decoder, std::vector<std::string> paths, int most,
           std::size_t bytes)
        : queue(work), decode(std::move(decoder)), order(std::move(paths)), budget(bytes),
          parallel(most) {
        for (const std::string& path : order) entries[path];
    }
    void startMore();
    void decodeOne(const std::string& path);

    WorkQueue& queue;  // used only while the preload lives (not stopping)
    Decode decode;
    std::vector<std::string> order;
    std::size_t next = 0;  // the first entry of order that may still be queued
    std::unordered_map<std::string, Entry> entries;
    std::size_t budget;
    std::size_t held = 0;  // bytes of the pictures decoded and not yet taken
    int parallel;
    int inFlight = 0;  // pictures queued or being decoded
    std::vector<WorkQueue::Ticket> tickets;
    bool stopping = false;
    std::mutex lock;
    std::condition_variable finished;  // a task ended
};

// Queues the next pictures while there is room for them. Called with the lock held.
void PicturePreload::Shared::startMore() {
    while (!stopping && inFlight < parallel && held < budget) {
        while (next < order.size() && entries[order[next]].state != State::Waiting) ++next;
        if (next == order.size()) return;
        const std::string& path = order[next];
        const WorkQueue::Ticket ticket =
            queue.submit(WorkQueue::Priority::Ahead,
                         [self = shared_from_this(), path] { self->decodeOne(path); });
        if (ticket == 0) return;  // the queue has stopped
        entries[path].state = State::Queued;
        tickets.push_back(ticket);
        ++inFlight;
        ++next;
    }
}

void PicturePreload::Shared::decodeOne(const std::string& path) {
    std::unique_lock<std::mutex> guard(lock);
    if (!stopping && entries[path].state == State::Queued) {
        entries[path].state = State::InHand;
        guard.unlock();
        std::optional<DecodedPicture> decoded;
        try {
            decoded = decode(path);
        } catch (const std::exception&) {
            // Left to the one who asks for it, who gets the error.
        }
        guard.lock();
        Entry& entry = entries[path];
        // Asked for meanwhile (and decoded there), or no longer wanted: dropped.
        if (!stopping && entry.state == State::InHand) {
            if (decoded) held += bytesOf(*decoded);
            entry.decoded = std::move(decoded);
            entry.state = State::Ready;
        }
    }
    --inFlight;
    finished.notify_all();
    startMore();
}

PicturePreload::PicturePreload(std::vector<std::string> paths, WorkQueue& queue, int parallel,
                               std::size_t budget, Decode decode)
    : shared_(
          std::make_shared<Shared>(queue, std::move(decode), std::move(paths), parallel, budget)) {
    const std::lock_guard<std::mutex> held(shared_->lock);
    shared_->startMore();
}

PicturePreload::~PicturePreload() {
    std::vector<WorkQueue::Ticket> tickets;
    {
        const std::lock_guard<std::mutex> held(shared_->lock);
        shared_->stopping = true;
        tickets.swap(shared_->tickets);
    }
    for (const WorkQueue::Ticket ticket : tickets) shared_->queue.cancel(ticket);
}

void PicturePreload::settle() {
    std::unique_lock<std::mutex> held(shared_->lock);
    shared_->finished.wait(
        held, [this] { return shared_->held >= shared_->budget || shared_->inFlight == 0; });
}

std::optional<DecodedPicture> PicturePreload::take(const std::string& path) {
    const std::lock_guard<std::mutex> held(shared_->lock);
    const auto found = shared_->entries.find(path);
    if (found == shared_->entries.end()) return std::nullopt;
    Shared::Entry& entry = found->second;
    entry.state = Shared::State::Done;
    std::optional<DecodedPicture> decoded = std::exchange(entry.decoded, std::nullopt);
    if (decoded) {
        shared_->held -= bytesOf(*decoded);
        shared_->startMore();
    }
    return decoded;
}

}  // namespace qm::platform
