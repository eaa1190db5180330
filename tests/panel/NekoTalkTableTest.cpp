/*
 * Tests the cat's line table. Each category slot holds lines made of three 13-character kana rows
 * and a face digit, separated by the middle dot. getLine picks one line of the given category at
 * random, and empty or unknown categories throw GameError 2748. linesOf indexes the slot array
 * directly by the category's number.
 */
#include "panel/NekoTalkTable.h"

#include "kit/Fonts.h"
#include "platform/platform.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using qm::GameError;
using qm::NekoTalkTable;
using qm::TalkCategory;

const std::vector<std::u16string>& linesOf(const NekoTalkTable& table, TalkCategory category) {
    return table.lines[static_cast<std::size_t>(category)];
}

// Each category's faces, line by line, in table order.
const std::vector<std::u16string> ExpectedDigits = {
    u"3342226372", u"4444424442", u"9898998888", u"333",     u"33732672",
    u"77",         u"72232742",   u"004747",     u"6760424", u"11273202",
    u"2",          u"73322",      u"2004",       u"36476",   u"3727",
};

class NekoTalkTableTest : public HeadlessFixture {};

TEST_F(NekoTalkTableTest, EveryLineIsThreeKanaRowsAndItsCategorysFace) {
    const qm::KanaFont font;
    const NekoTalkTable table;
    std::size_t total = 0;
    for (std::size_t c = 0; c < NekoTalkTable::SlotCount; ++c) {
        const auto& lines = table.lines[c];
        // Slots beyond the fifteen listed in ExpectedDigits must be empty.
        const std::u16string digits = c < ExpectedDigits.size() ? ExpectedDigits[c] : u"";
        ASSERT_EQ(lines.size(), digits.size()) << "category " << c;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE("category " + std::to_string(c) + " line " + std::to_string(i));
            const std::u16string& line = lines[i];
            // 43 characters is three rows of 13, plus three separators, plus one digit.
            EXPECT_EQ(line.size(), 43u);
            const auto fields = qm::platform::_split(line, u"・");
            ASSERT_EQ(fields.size(), 4u);
            for (std::size_t r = 0; r < 3; ++r) {
                ASSERT_EQ(fields[r].size(), 13u) << "row " << r;
                for (char16_t ch : fields[r]) {
                    // Every kana must appear in KanaFont's charset for it to be drawn.
                    EXPECT_NE(font.charset.find(ch), std::u16string::npos)
                        << "row " << r << " holds U+" << std::hex << static_cast<int>(ch);
                }
            }
            EXPECT_EQ(fields[3], std::u16string(1, digits[i]));
            ++total;
        }
    }
    // 91 is the sum of the lengths of the ExpectedDigits strings.
    EXPECT_EQ(total, 91u);
}

TEST_F(NekoTalkTableTest, LinesWithATaskSayIt) {
    const NekoTalkTable table;
    auto has = [](const std::u16string& line, const std::u16string& word) {
        return line.find(word) != std::u16string::npos;
    };
    // The hidden difficulty's hint, the hold-out tip and the jokes about the tester.
    using enum TalkCategory;
    EXPECT_TRUE(has(linesOf(table, ExtraClear)[5], u"ろっかい"));
    EXPECT_TRUE(has(linesOf(table, ExtraFail)[6], u"ひゃくにじゅうびょう"));
    for (auto [c, i] : std::vector<std::pair<TalkCategory, std::size_t>>{
             {ExtraStart, 3}, {ExtraStart, 4}, {ExtraFail, 4}, {ExtraFail, 7}}) {
        EXPECT_TRUE(has(linesOf(table, c)[i], u"ムギのすけ")) << static_cast<int>(c) << "/" << i;
    }
}

TEST_F(NekoTalkTableTest, GetLineDrawsAnyLineOfTheCategory) {
    NekoTalkTable table;
    const auto progress = linesOf(table, TalkCategory::Progress)[0];
    std::map<std::u16string, int> staffCounts;
    for (int i = 0; i < 400; ++i) {
        EXPECT_EQ(table.getLine(TalkCategory::Progress), progress);
        ++staffCounts[table.getLine(TalkCategory::StaffRollStart)];
    }
    // StaffRollStart must give exactly two distinct lines over 400 calls.
    ASSERT_EQ(staffCounts.size(), 2u);
    for (const auto& [line, count] : staffCounts) {
        // At even odds each line averages 200 of 400. The 140 floor leaves room for chance.
        EXPECT_GT(count, 140) << "both staff-roll lines come about equally often";
    }
}

TEST_F(NekoTalkTableTest, EmptyOrUnknownCategoryIsError2748) {
    NekoTalkTable table;
    // All four of these numbers must throw GameError 2748 rather than return a line.
    for (std::int64_t category : {15, 19, 20, -1}) {
        try {
            table.getLine(static_cast<TalkCategory>(category));
            ADD_FAILURE() << "category " << category << " gave a line";
        } catch (const GameError& e) {
            EXPECT_EQ(e.code(), 2748);
        }
    }
}

}  // namespace
