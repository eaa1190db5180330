// Number to text: integers give text that reads back as the same value, reals
// the same cut after the fourth decimal, and the ranking panel's two fraction
// digits of a time are always two digits or fewer, cut rather than rounded.
#include "FuzzSupport.h"

#include "platform/platform.h"
#include "shell/RankingBoard.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace qm::platform;

namespace {

std::string narrow(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        if (c > 0x7F) qm::fuzz::fail("number text outside ASCII");
        out.push_back(static_cast<char>(c));
    }
    return out;
}

void checkInteger(Int v) {
    const std::string text = narrow(_toStr(v));
    if (text != std::to_string(v)) qm::fuzz::fail("integer text");
}

void checkReal(double v) {
    if (!std::isfinite(v)) return;
    const std::string text = narrow(_toStr(v));
    if (text.find('e') != std::string::npos || text.find('E') != std::string::npos) {
        qm::fuzz::fail("real text with an exponent");
    }
    const auto point = text.find('.');
    if (point == std::string::npos) qm::fuzz::fail("real text without a point");
    const std::size_t decimals = text.size() - point - 1;
    if (decimals > 4) qm::fuzz::fail("more than four decimals");
    const double back = std::strtod(text.c_str(), nullptr);
    if (back == v) return;
    // The double nearest a number of at most four decimals reads back exactly.
    if (std::fabs(v) < 1e11 && std::round(v * 1e4) / 1e4 == v) {
        qm::fuzz::fail("real of four decimals does not read back");
    }
    // Any other is cut: less than a ten-thousandth nearer zero, never beyond.
    if (std::fabs(back) > std::fabs(v) || std::fabs(v) - std::fabs(back) >= 1e-4) {
        qm::fuzz::fail("real text not cut after the fourth decimal");
    }
}

void checkFraction(double seconds) {
    // Times of a run: not negative, and shorter than the program will ever run.
    if (!std::isfinite(seconds) || std::signbit(seconds) || seconds > 1e9) return;
    const std::u16string digits = qm::RankingBoard::fractionDigits(seconds);
    const auto broken = [&](const char* what) {
        std::fprintf(stderr, "time %.17g gives \"%s\"\n", seconds, narrow(digits).c_str());
        qm::fuzz::fail(what);
    };
    if (digits.size() > 2) broken("more than two fraction digits");
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9') broken("a fraction digit that is no digit");
    }
    // The digits never claim more than the time holds.
    const std::string text = "0." + narrow(digits);
    const double shown = digits.empty() ? 0.0 : std::strtod(text.c_str(), nullptr);
    const double fraction = seconds - std::floor(seconds);
    // A double holds a time like 40946892.8 only to within a step of its last
    // bit, so the digits may stand for the decimal time rather than the binary one.
    const double step = std::nextafter(seconds, 2.0 * seconds + 1.0) - seconds;
    if (shown > fraction + 2.0 * step + 1e-12) broken("fraction digits rounded up");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qm::fuzz::Bytes in(data, size);
    while (true) {
        const std::uint8_t kind = in.byte();
        if (kind == 0) break;
        switch (kind % 3) {
        case 0:
            checkInteger(in.value<Int>());
            break;
        case 1:
            checkReal(in.value<double>());
            break;
        default: {
            // A time as the clock gives it: whole milliseconds over 1000.
            const auto ms = static_cast<Int>(in.value<std::uint32_t>());
            checkFraction(static_cast<double>(ms) / 1000.0);
            checkFraction(in.value<double>());
        }
        }
    }
    return 0;
}
