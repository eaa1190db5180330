/*
 * Tests the text reader on small files written to a temporary folder. Each case's bytes are saved
 * under their own name, then read entry by entry until the reader reports its end. The cases cover
 * the delimiter sets, CRLF, a byte-order mark, invalid UTF-8 turned into U+FFFD, reading past the
 * end, and a missing file.
 */
#include "platform/platform.h"

#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace qm::platform;

namespace {

// The case name is part of the temporary path, so each case gets its own file.
std::string writeTemp(const std::string& name, const std::string& bytes) {
    const auto path = tempPath("reader-" + name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

// Stops as soon as _readerTerm is true, so "ANNA\nBERT\n" yields two entries and no empty third
// one.
std::vector<std::u16string> readAll(const std::string& path, const std::u16string& delimiters) {
    ReaderRef r = _makeReader(path);
    _readerDelimiter(r, delimiters);
    std::vector<std::u16string> entries;
    while (!_readerTerm(r)) entries.push_back(_readerReadStr(r));
    return entries;
}

}  // namespace

TEST(Reader, SplitsEntriesAtItsDelimiters) {
    const struct {
        const char* name;
        std::string bytes;
        std::u16string delimiters;
        std::vector<std::u16string> entries;
    } cases[] = {
        {"lf", "ANNA\nBERT\n", u"\n", {u"ANNA", u"BERT"}},
        {"crlf", "ANNA\r\nBERT\r\n", u"\n,", {u"ANNA", u"BERT"}},
        {"crlf-cr-delim", "A\r\nB", u"\r\n", {u"A", u"B"}},
        {"comma", "A,B\nC", u"\n,", {u"A", u"B", u"C"}},
        {"no-last-delim", "A\nB", u"\n", {u"A", u"B"}},
        {"empty-entry", "A\n\n,B", u"\n,", {u"A", u"", u"", u"B"}},
        {"lone-cr-kept", "A\rB\n", u"\n", {u"A\rB"}},
        {"bom",
         "\xEF\xBB\xBF"
         "A",
         u"\n",
         {u"A"}},
        {"invalid",
         "A\xFF\xFE"
         "B\n",
         u"\n",
         {u"A\uFFFD\uFFFDB"}},
        {"kana", "\xE3\x81\x82\n", u"\n", {u"\u3042"}},
        {"empty", "", u"\n", {}},
    };
    // A CR just before an LF goes with it ("crlf"), and a CRLF pair counts as one break even when
    // both are delimiters. A CR not followed by an LF stays in the entry.
    for (const auto& c : cases) {
        EXPECT_EQ(readAll(writeTemp(c.name, c.bytes), c.delimiters), c.entries) << c.name;
    }
}

// No delimiter is set here: "A" is read whole, and further reads give empty strings rather than an
// error.
TEST(Reader, ReadingPastTheEndGivesEmptyEntries) {
    ReaderRef r = _makeReader(writeTemp("end", "A"));
    EXPECT_EQ(_readerReadStr(r), u"A");
    EXPECT_TRUE(_readerTerm(r));
    EXPECT_EQ(_readerReadStr(r), u"");
}

TEST(Reader, MissingFileIsAResourceErrorNamingIt) {
    try {
        _makeReader("res/no-such-staff-list.txt");
        FAIL() << "no error";
    } catch (const ResourceError& e) {
        EXPECT_EQ(e.path(), "res/no-such-staff-list.txt");
        EXPECT_NE(std::string(e.what()).find("res/no-such-staff-list.txt"), std::string::npos);
    }
}
