// Small helpers shared by the fuzz programs: reading the fuzzer's bytes as
// numbers and UTF-16 text, and a headless backend installed once per process.
#pragma once

#include "platform/backend.h"
#include "platform/headless/HeadlessBackend.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace qm::fuzz {

// Hands out the input front to back; past the end it gives zeros.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }

    template <class T>
    T value() {
        T v{};
        unsigned char raw[sizeof(T)] = {};
        for (auto& c : raw) c = byte();
        std::memcpy(&v, raw, sizeof(T));
        return v;
    }

    // The rest of the input as UTF-16 units, two bytes each.
    std::u16string restAsUtf16() {
        std::u16string text;
        while (size_ - pos_ >= 2) text.push_back(value<char16_t>());
        return text;
    }

    std::string restAsBytes() {
        std::string rest(reinterpret_cast<const char*>(data_ + pos_), size_ - pos_);
        pos_ = size_;
        return rest;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// The headless backend, installed on first use and kept for the process.
inline platform::HeadlessBackend& headless() {
    static platform::HeadlessBackend* installed = [] {
        auto backend = std::make_unique<platform::HeadlessBackend>();
        platform::HeadlessBackend* raw = backend.get();
        platform::installBackend(std::move(backend));
        return raw;
    }();
    return *installed;
}

// Stops the run with a message; the fuzzer keeps the input that caused it.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

}  // namespace qm::fuzz
