#include "panel/StaffRoll.h"

#include "PanelDraws.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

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
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // The faint caps glyphs drawn, as (top y, text) rows.
    std::vector<std::pair<double, std::u16string>> drawnRows(const qm::StaffRoll& roll) {
        std::vector<std::pair<double, std::u16string>> rows;
        std::map<double, bool> seen;
        for (const DrawRecord& d : panel_test::drawsOf(headless().draws(), "res/font_bc.png")) {
            EXPECT_EQ(d.colour, 0xA0FFFFFFu);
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
        bytes += i % 3 == 0 ? ',' : '\n';
    }
    qm::StaffRoll roll(listFile(bytes));
    ASSERT_EQ(roll.count, 100);
    EXPECT_EQ(roll.entries[0], u"N0");
    EXPECT_EQ(roll.entries[99], u"N99");
    roll.draw(128, 780);
    const auto rows = drawnRows(roll);
    ASSERT_EQ(rows.size(), 100u);
    EXPECT_EQ(rows.front().first, 780);
    EXPECT_EQ(rows.back().first, 780 + 32 * 99);
}

TEST_F(StaffRollTest, CharactersOutsideTheFontLeaveBlanks) {
    // Invalid UTF-8 between two letters, and a space and lower case in another entry.
    qm::StaffRoll roll(listFile("A\xff\xfe"
                                "B\nx y"));
    ASSERT_EQ(roll.count, 2);
    qm::platform::_render(qm::platform::FrameRate);
    roll.draw(128, 800);
    const auto glyphs = panel_test::drawsOf(headless().draws(), "res/font_bc.png");
    ASSERT_EQ(glyphs.size(), 2u) << "only A and B have glyphs";
    EXPECT_EQ(glyphs[0].dstX, 128);
    const auto bAt = 128.0 + 32.0 * static_cast<double>(roll.entries[0].size() - 1);
    EXPECT_EQ(glyphs[1].dstX, bAt) << "B keeps its place after the blanks";
    EXPECT_GT(bAt, 128 + 32);
}

TEST_F(StaffRollTest, GameListLoadsFromResources) {
    qm::StaffRoll roll;
    EXPECT_GT(roll.count, 0);
    EXPECT_LE(roll.count, 100);
}

}  // namespace
