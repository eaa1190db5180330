/*
 * Tests the platform's text and number helpers by comparing fixed inputs with expected results. It
 * covers writing reals as text and reading them back with strtod, substring, search, replace,
 * split and compare on UTF-16 text, UTF-8 conversion with bad input, clamping, two maths helpers
 * and the Int queue.
 */
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

using namespace qm::platform;

TEST(ToStr, WritesNumbersPlainlyWithAPointAndAtMostFourCutDecimals) {
    const struct {
        double value;
        const char16_t* text;
    } reals[] = {
        {0.5, u"0.5"},
        {500.0, u"500.0"},
        {1e-7, u"0.0"},
        {0.0, u"0.0"},
        {-2.25, u"-2.25"},
        {0.1, u"0.1"},
        {1e21, u"1000000000000000000000.0"},
        {610.1, u"610.1"},
        {1.0 / 3.0, u"0.3333"},
        {95.99999, u"95.9999"},  // cut, not rounded up
        {0.0016000000000000458, u"0.0016"},
        {-0.0010000000000000009, u"-0.001"},
        {-1e-7, u"0.0"},
        {-0.0, u"0.0"},
        {0.30000000000000004, u"0.3"},
        {5e-324, u"0.0"},
    };
    for (const auto& c : reals) EXPECT_EQ(_toStr(c.value), c.text) << c.value;

    EXPECT_EQ(_toStr(Int{0}), u"0");
    EXPECT_EQ(_toStr(Int{-917}), u"-917");
    // The smallest Int is the one value whose negation overflows, so it checks that the sign is
    // written without losing digits.
    EXPECT_EQ(_toStr(std::numeric_limits<Int>::min()), u"-9223372036854775808");
    EXPECT_EQ(_toStr(42), u"42");
}

// Each value has at most four decimals, so the cut drops nothing and strtod must give back the
// same double. The largest finite double must still be written in full digits.
TEST(ToStr, TextOfAtMostFourDecimalsReadsBackExactly) {
    for (double v : {0.64, 0.8, 123.456, 1.7976931348623157e308, 380.4, 40946892.8, 0.0001,
                     4294967.295, -0.0005}) {
        const std::string text = toUtf8(_toStr(v));
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
        EXPECT_EQ(text.find('e'), std::string::npos) << text;
    }
}

TEST(StringServices, SubFindReplaceSplitCompare) {
    // _sub takes a zero-based start and a count. Start 2, count 3 of ABCDEF gives CDE, and a start
    // past the end gives empty text.
    EXPECT_EQ(_sub(u"ABCDEF", 2, 3), u"CDE");
    EXPECT_EQ(_sub(u"ABCDEF", 4, 10), u"EF");  // never reads past the end
    EXPECT_EQ(_sub(u"ABCDEF", 7, 1), u"");

    // The third argument is where the search starts: 3 skips the c at index 2 and finds the one at
    // 5. A start of -1 searches the whole text, and no match gives -1.
    EXPECT_EQ(_findStr(u"a・b・c", u"・", -1), 1);
    EXPECT_EQ(_findStr(u"abc", u"x", -1), -1);
    EXPECT_EQ(_findStr(u"abcabc", u"c", 3), 5);

    EXPECT_EQ(_replace(u"a-b--c", u"-", u"+"), u"a+b++c");
    // Matches are replaced left to right without overlap, so aaa gives b plus the left-over a. An
    // empty pattern leaves the text unchanged.
    EXPECT_EQ(_replace(u"aaa", u"aa", u"b"), u"ba");
    EXPECT_EQ(_replace(u"abc", u"", u"x"), u"abc");

    const struct {
        const char16_t* text;
        const char16_t* sep;
        std::vector<std::u16string> pieces;
    } splits[] = {
        {u"a・b・c", u"・", {u"a", u"b", u"c"}},
        {u"a,,b,", u",", {u"a", u"", u"b", u""}},
        {u"", u",", {u""}},
        {u"abc", u"", {u"abc"}},
    };
    // Empty pieces are kept, including one after a trailing separator. Empty text gives one empty
    // piece, and an empty separator gives the text back whole.
    for (const auto& c : splits) EXPECT_EQ(_split(c.text, c.sep), c.pieces) << toUtf8(c.text);

    EXPECT_EQ(_cmpStr(u"MURI", u"MURI"), 0);
    EXPECT_NE(_cmpStr(u"MURI", u"MUZUI"), 0);
    // Only zero versus nonzero is checked, not the sign, so a prefix must still count as
    // different.
    EXPECT_NE(_cmpStr(u"A", u"AB"), 0);
}

// Each bad sequence turns into U+FFFD. Overlong and surrogate encodings give one per byte, while a
// sequence cut short gives a single one.
TEST(Utf, ConvertsBothWaysAndReplacesInvalidBytes) {
    EXPECT_EQ(fromUtf8("A\xE3\x81\x82\xF0\x9F\x90\xB1"), u"A\u3042\U0001F431");
    EXPECT_EQ(toUtf8(u"A\u3042\U0001F431"), "A\xE3\x81\x82\xF0\x9F\x90\xB1");
    const struct {
        const char* bytes;
        const char16_t* text;
    } invalid[] = {
        {"a\xFF"
         "b",
         u"a\uFFFDb"},                  // never a lead byte
        {"\xC0\x80", u"\uFFFD\uFFFD"},  // overlong
        {"\xE3\x81", u"\uFFFD"},        // cut short at the end
        {"\xE3\x81"
         "a",
         u"\uFFFDa"},                             // cut short before ASCII
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
    };
    for (const auto& c : invalid) EXPECT_EQ(fromUtf8(c.bytes), c.text);
    // A lone surrogate has no UTF-8 form of its own and is replaced too.
    EXPECT_EQ(toUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(Numbers, ClampsAndMaths) {
    EXPECT_EQ(_clampInt(-5, 0, 9), 0);
    EXPECT_EQ(_clampInt(12, 0, 9), 9);
    EXPECT_EQ(_clampInt(4, 0, 9), 4);
    EXPECT_EQ(_clampFloat(1.5, 0.0, 1.0), 1.0);
    EXPECT_EQ(_clampFloat(-0.5, 0.0, 1.0), 0.0);
    EXPECT_DOUBLE_EQ(_mod(12.75, 1.0), 0.75);
    EXPECT_DOUBLE_EQ(_sin(M_PI / 2), 1.0);

    Queue<Int> q;
    // An empty queue reads as 0. Otherwise values come out in the order they were added.
    EXPECT_EQ(_getQueue(q), 0);
    _addQueue(q, Int{3});
    _addQueue(q, Int{4});
    EXPECT_EQ(_getQueue(q), 3);
    EXPECT_EQ(_getQueue(q), 4);
}
