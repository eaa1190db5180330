// Odd staff lists: whatever bytes the file holds, the roll takes at most its
// first 100 entries, ends its reading, and draws them without a crash, each
// glyph from inside its sheet.
#include "panel/StaffRoll.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace qm {
namespace {

namespace fs = std::filesystem;

// One staff-list case: `name` becomes the test's name, `bytes` makes the file's contents on
// demand, `entries` is the count the roll must report and `firstEntry` the text its first slot
// must hold.
struct OddList {
    const char* name;
    std::function<std::string()> bytes;
    std::int64_t entries;       // how many the roll takes
    std::u16string firstEntry;  // what the first one reads
};

// Joins `times` copies of `piece`, so "NAME," ten thousand times gives 50,000 bytes; a `times` of
// zero or less gives an empty string.
std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

class StaffListOddities : public HeadlessFixture, public ::testing::WithParamInterface<OddList> {
protected:
    void TearDown() override {
        std::error_code ec;
        fs::remove(path_, ec);
        HeadlessFixture::TearDown();
    }
    // The process id in the name keeps test processes running side by side from sharing one file.
    // The file is written in binary mode, so carriage returns and NUL bytes reach the roll
    // unchanged. The temporary stream closes at the end of the statement, before the roll opens
    // the path.
    std::string write(const std::string& bytes) {
        path_ = fs::temp_directory_path() / ("qm-staff-" + std::to_string(::getpid()) + ".txt");
        std::ofstream(path_, std::ios::binary) << bytes;
        return path_.string();
    }
    fs::path path_;
};

// `count` is how many entries the roll took, while `entries` must always hold 100 slots. The
// ASSERT makes reading slot 0 safe. No entry may keep a '\r'. After drawing, only texture draws
// are judged, and only their x range against the sheet's width.
TEST_P(StaffListOddities, TheRollTakesAtMostAHundredEntriesAndDrawsThem) {
    const OddList& c = GetParam();
    StaffRoll roll(write(c.bytes()));
    EXPECT_EQ(roll.count, c.entries);
    ASSERT_EQ(roll.entries.size(), 100u);
    EXPECT_EQ(roll.entries[0], c.firstEntry);
    for (const auto& entry : roll.entries) {
        EXPECT_EQ(entry.find(u'\r'), std::u16string::npos);
    }
    roll.draw(128, 128);
    std::size_t outside = 0;
    for (const auto& d : headless().draws()) {
        const bool inSheet =
            d.srcX >= 0 && d.srcX + d.srcW <= static_cast<double>(roll.font->sheet->width);
        outside += d.kind == qm::platform::DrawKind::Tex && !inSheet ? 1 : 0;
    }
    EXPECT_EQ(outside, 0u) << "glyphs drawn from outside their sheet";
}

// The expectations follow from the inputs. Bad UTF-8 bytes read as U+FFFD. Commas and newlines
// both end an entry, so the blank CrLf line makes a fourth entry. Ten thousand names stop at 100,
// and an empty file gives 0 entries with an empty first slot.
INSTANTIATE_TEST_SUITE_P(
    Files, StaffListOddities,
    ::testing::Values(
        OddList{"InvalidUtf8", [] { return std::string("AB\xC3(\xFF\xFE,\xE2\x82\nCD"); }, 3,
                u"AB\uFFFD(\uFFFD\uFFFD"},
        OddList{"NulBytes", [] { return std::string("A\0B,\0\0\nC", 8); }, 3,
                std::u16string(u"A\0B", 3)},
        OddList{"CrLfLines", [] { return std::string("ONE\r\nTWO\r\n\r\nTHREE\r\n"); }, 4, u"ONE"},
        OddList{"OneMegabyteLine", [] { return std::string(1 << 20, 'M') + "\nNEXT"; }, 2,
                std::u16string(1 << 20, u'M')},
        OddList{"TenThousandEntries", [] { return repeated("NAME,", 10000); }, 100, u"NAME"},
        OddList{"EmptyFile", [] { return std::string(); }, 0, u""}),
    [](const ::testing::TestParamInfo<OddList>& testInfo) {
        return std::string(testInfo.param.name);
    });

}  // namespace
}  // namespace qm
