/*
 * Tests the staff roll, which reads a list file into at most 100 entries split at line feeds and
 * commas. It draws each entry as a row of faint glyphs, 32 px below the one before, starting from
 * the given origin. Each test writes its list into a temp folder named after the test and the
 * process id, and TearDown removes that folder. drawnRows turns the recorded glyph draws back into
 * (top y, text) rows.
 */
#include "panel/StaffRoll.h"

#include "PanelDraws.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

namespace {

using qm::platform::DrawRecord;

class StaffRollTest : public HeadlessFixture {
protected:
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing inside TearDown.
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
        HeadlessFixture::TearDown();
    }

    // A list file with exactly these bytes, in a folder of this test's own.
    std::string listFile(const std::string& bytes) {
        if (dir.empty()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            dir = std::filesystem::temp_directory_path() /
                  ("qm-staff-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
            std::filesystem::create_directories(dir);
        }
        const auto path = dir / "staffs.txt";
        // Binary mode makes the roll see exactly these bytes, including each \r before a \n.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // The faint caps glyphs drawn, as (top y, text) rows.
    std::vector<std::pair<double, std::u16string>> drawnRows(const qm::StaffRoll& roll) {
        std::vector<std::pair<double, std::u16string>> rows;
        std::map<double, bool> seen;
        for (const DrawRecord& d : panel_test::drawsOf(headless().draws(), "res/font_bc.png")) {
            EXPECT_EQ(d.colour, 0xA0FFFFFFu);
            // Each distinct y becomes one row, kept in the order the glyphs were first seen.
            if (!seen[d.dstY]) {
                seen[d.dstY] = true;
                rows.emplace_back(d.dstY,
                                  panel_test::textOnRow(headless().draws(), "res/font_bc.png",
                                                        roll.font->charset, 16, d.dstY));
            }
        }
        return rows;
    }

    std::filesystem::path dir;
};

TEST_F(StaffRollTest, EntriesEndAtLineFeedsAndCommas) {
    using Rows = std::vector<std::pair<double, std::u16string>>;
    struct Case {
        std::string bytes;
        std::int64_t count;
        Rows rows;
    };
    const Case cases[] = {
        {"", 0, {}},
        {"A,B\nC", 3, {{800, u"A"}, {832, u"B"}, {864, u"C"}}},
        {"A,B\r\nC\r\n", 3, {{800, u"A"}, {832, u"B"}, {864, u"C"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        qm::platform::_render(qm::platform::FrameRate);
        qm::StaffRoll roll(listFile(c.bytes));
        EXPECT_EQ(roll.count, c.count);
        // The entries array has 100 slots whatever count is.
        EXPECT_EQ(roll.entries.size(), 100u);
        roll.draw(128, 800);
        EXPECT_EQ(drawnRows(roll), c.rows);
        for (const DrawRecord& d : panel_test::drawsOf(headless().draws(), "res/font_bc.png")) {
            EXPECT_EQ(d.dstX, 128);
        }
    }
}

TEST_F(StaffRollTest, OnlyTheFirstHundredEntriesAreRead) {
    std::string bytes;
    // Appended piece by piece: GCC 12 at -O2 warns falsely of an overlapping
    // copy for "N" + std::to_string(i).
    for (int i = 0; i < 150; ++i) {
        bytes += 'N';
        bytes += std::to_string(i);
        // Every third name ends in a comma instead of a line feed, and each name still becomes one
        // entry.
        bytes += i % 3 == 0 ? ',' : '\n';
    }
    qm::StaffRoll roll(listFile(bytes));
    ASSERT_EQ(roll.count, 100);
    EXPECT_EQ(roll.entries[0], u"N0");
    EXPECT_EQ(roll.entries[99], u"N99");
    // Risen so far that entries 70 to 99 are on the screen, the last at its foot.
    roll.draw(128, 960 - 32 * 100);
    const auto rows = drawnRows(roll);
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows.front(), std::make_pair(0.0, std::u16string(u"N70")));
    EXPECT_EQ(rows.back(), std::make_pair(928.0, std::u16string(u"N99")));
}

// An entry may be as long as the file, and most rows are off the screen: the
// roll lays out exactly the glyphs of the whole list that reach the screen.
TEST_F(StaffRollTest, OnlyTheGlyphsThatReachTheScreenAreLaidOut) {
    // The first entry is 3000 characters long, and the 99 short names follow it.
    std::string bytes = std::string(3000, 'M') + "\n";
    for (int i = 0; i < 99; ++i) bytes += "NAME" + std::to_string(i % 10) + "\n";
    qm::StaffRoll roll(listFile(bytes));
    const auto glyphs = [this] {
        std::vector<std::array<double, 3>> out;
        for (const DrawRecord& d : panel_test::drawsOf(headless().draws(), "res/font_bc.png")) {
            // A glyph is kept only if some part of it falls inside the 1280 x 960 screen.
            if (d.dstX + d.dstW > 0 && d.dstX < 1280 && d.dstY + d.dstH > 0 && d.dstY < 960)
                out.push_back({d.dstX, d.dstY, d.srcX});
        }
        return out;
    };
    const std::pair<std::int64_t, std::int64_t> origins[] = {
        {128, 800}, {-1000, -1500}, {-33, -31}, {1270, 10}, {0, 959}, {1280, 0}, {0, -3200}};
    for (const auto& [x, y] : origins) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        qm::platform::_render(qm::platform::FrameRate);
        // The reference draws every entry in full with drawFaint, then keeps only the glyphs that
        // reach the screen.
        for (std::int64_t i = 0; i < roll.count; ++i)
            roll.font->drawFaint(roll.entries[static_cast<std::size_t>(i)], x, y + 32 * i);
        const auto whole = glyphs();
        qm::platform::_render(qm::platform::FrameRate);
        roll.draw(x, y);
        EXPECT_EQ(glyphs(), whole);
        // roll.draw must record only those on-screen glyphs, so its total record count equals the
        // reference's visible count.
        EXPECT_EQ(headless().draws().size(), whole.size()) << "glyphs laid out off the screen";
    }
}

TEST_F(StaffRollTest, CharactersOutsideTheFontLeaveBlanks) {
    // Invalid UTF-8 between two letters, and a space and lower case in another entry.
    qm::StaffRoll roll(listFile("A\xff\xfe"
                                "B\nx y"));
    ASSERT_EQ(roll.count, 2);
    qm::platform::_render(qm::platform::FrameRate);
    roll.draw(128, 800);
    const auto glyphs = panel_test::drawsOf(headless().draws(), "res/font_bc.png");
    // The invalid bytes, the space and the lower case letters draw nothing.
    ASSERT_EQ(glyphs.size(), 2u) << "only A and B have glyphs";
    EXPECT_EQ(glyphs[0].dstX, 128);
    // The invalid bytes still take places in the entry, so B is drawn at the x of its last index,
    // 32 px per place.
    const auto bAt = 128.0 + 32.0 * static_cast<double>(roll.entries[0].size() - 1);
    EXPECT_EQ(glyphs[1].dstX, bAt) << "B keeps its place after the blanks";
    EXPECT_GT(bAt, 128 + 32);
}

TEST_F(StaffRollTest, GameListLoadsFromResources) {
    // The default constructor loads the game's own list, which must give between 1 and 100
    // entries.
    qm::StaffRoll roll;
    EXPECT_GT(roll.count, 0);
    EXPECT_LE(roll.count, 100);
}

}  // namespace
