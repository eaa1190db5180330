// The text reader over arbitrary file contents and delimiter sets: every
// entry comes back without a delimiter in it, the entries and the delimiters
// between them account for the whole text, and reading always ends.
#include "FuzzSupport.h"

#include "platform/platform.h"

#include <fstream>
#include <string>
#include <unistd.h>

using namespace qm::platform;

namespace {

std::string scratchPath() {
    static const std::string path = "/tmp/qm-fuzz-reader-" + std::to_string(::getpid()) + ".txt";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qm::fuzz::Bytes in(data, size);
    // The first byte picks the delimiter set: the staff list's own, or one or two characters.
    const std::uint8_t pick = in.byte();
    std::u16string delimiters;
    if (pick < 128) {
        delimiters = u"\n,";
    } else {
        delimiters.push_back(static_cast<char16_t>(in.byte()));
        if (pick & 1) delimiters.push_back(static_cast<char16_t>(in.byte()));
    }
    const std::string raw = in.restAsBytes();
    {
        std::ofstream out(scratchPath(), std::ios::binary | std::ios::trunc);
        out.write(raw.data(), static_cast<std::streamsize>(raw.size()));
    }

    const ReaderRef reader = _makeReader(scratchPath());
    _readerDelimiter(reader, delimiters);
    std::u16string rebuilt;
    std::size_t entries = 0;
    while (!_readerTerm(reader)) {
        const std::u16string entry = _readerReadStr(reader);
        if (entry.find_first_of(delimiters) != std::u16string::npos) {
            qm::fuzz::fail("an entry holds a delimiter");
        }
        rebuilt += entry;
        if (++entries > raw.size() + 1) qm::fuzz::fail("reading does not end");
    }
    // Past the end the reader keeps giving empty entries.
    if (!_readerReadStr(reader).empty()) qm::fuzz::fail("an entry after the end");

    // Without the delimiters and the CR of CRLF line ends, the text is what was read.
    std::u16string text = fromUtf8(raw.rfind("\xEF\xBB\xBF", 0) == 0 ? raw.substr(3) : raw);
    std::u16string kept;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (delimiters.find(c) != std::u16string::npos) continue;
        const bool crBeforeLf = c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n' &&
                                delimiters.find(u'\n') != std::u16string::npos;
        if (crBeforeLf) continue;
        kept.push_back(c);
    }
    if (kept != rebuilt) qm::fuzz::fail("the entries do not add up to the text");

    // UTF-8 out and back in is lossless for whatever the reader produced.
    if (fromUtf8(toUtf8(rebuilt)) != rebuilt) qm::fuzz::fail("UTF-8 round trip");
    return 0;
}
