#include "platform/sdl/PicturePreload.h"

#include "platform/decoding/MediaFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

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

PicturePreload::PicturePreload(std::vector<std::string> paths, int workers, std::size_t budget,
                               Decode decode)
    : decode_(std::move(decode)), order_(std::move(paths)), budget_(budget) {
    for (const std::string& path : order_) entries_[path];
    const auto run = [](void* self) {
        static_cast<PicturePreload*>(self)->work();
        return 0;
    };
    for (int i = 0; i < workers; ++i) {
        if (SDL_Thread* worker = SDL_CreateThread(run, "picture preload", this))
            workers_.push_back(worker);
    }
}

PicturePreload::~PicturePreload() {
    {
        const std::lock_guard<std::mutex> held(lock_);
        stopping_ = true;
    }
    taken_.notify_all();
    for (SDL_Thread* worker : workers_) SDL_WaitThread(worker, nullptr);
}

void PicturePreload::work() {
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
    std::unique_lock<std::mutex> held(lock_);
    while (true) {
        taken_.wait(held, [this] { return stopping_ || held_ < budget_; });
        if (stopping_) return;
        while (next_ < order_.size() && entries_[order_[next_]].state != State::Waiting) ++next_;
        if (next_ == order_.size()) return;
        const std::string path = order_[next_++];
        entries_[path].state = State::InHand;
        held.unlock();
        std::optional<DecodedPicture> decoded;
        try {
            decoded = decode_(path);
        } catch (const std::exception&) {
            // Left to the one who asks for it, who gets the error.
        }
        held.lock();
        Entry& entry = entries_[path];
        if (entry.state == State::Done) {  // asked for meanwhile, and decoded there
            finished_.notify_all();
            continue;
        }
        if (decoded) held_ += bytesOf(*decoded);
        entry.decoded = std::move(decoded);
        entry.state = State::Ready;
        finished_.notify_all();
    }
}

void PicturePreload::settle() {
    std::unique_lock<std::mutex> held(lock_);
    finished_.wait(held, [this] {
        if (held_ >= budget_ || workers_.empty()) return true;
        return std::none_of(entries_.begin(), entries_.end(), [](const auto& entry) {
            return entry.second.state == State::Waiting || entry.second.state == State::InHand;
        });
    });
}

std::optional<DecodedPicture> PicturePreload::take(const std::string& path) {
    std::unique_lock<std::mutex> held(lock_);
    const auto found = entries_.find(path);
    if (found == entries_.end()) return std::nullopt;
    Entry& entry = found->second;
    entry.state = State::Done;
    if (entry.decoded) {
        held_ -= bytesOf(*entry.decoded);
        taken_.notify_all();
    }
    return std::exchange(entry.decoded, std::nullopt);
}

}  // namespace qm::platform
