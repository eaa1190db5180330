// Text services on UTF-16 strings, and the UTF-8 conversions at the edges.
#include "platform/platform.h"

#include <algorithm>
#include <charconv>

namespace qm::platform {

namespace {

std::u16string ascii(const char* first, const char* last) { return std::u16string(first, last); }

constexpr char16_t Replacement = 0xFFFD;

// Length of a UTF-8 sequence by its lead byte and the range its second byte
// must lie in (this excludes overlong forms and surrogates); 0 for a bad lead.
struct Lead {
    int length;
    unsigned char low;
    unsigned char high;
};

Lead leadOf(unsigned char c) {
    if (c < 0x80) return {1, 0, 0};
    if (c >= 0xC2 && c <= 0xDF) return {2, 0x80, 0xBF};
    if (c == 0xE0) return {3, 0xA0, 0xBF};
    if (c == 0xED) return {3, 0x80, 0x9F};
    if (c >= 0xE1 && c <= 0xEF) return {3, 0x80, 0xBF};
    if (c == 0xF0) return {4, 0x90, 0xBF};
    if (c >= 0xF1 && c <= 0xF3) return {4, 0x80, 0xBF};
    if (c == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

void appendCodePoint(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

std::u16string _toStr(Int value) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return ascii(buf, res.ptr);
}

std::u16string _toStr(double value) {
    // The fixed format without a precision is the shortest text that reads
    // back to the same double, written out in full (no exponent). Cutting that
    // text, rather than rounding the double, keeps every digit it shows right:
    // 380.4 shows as "380.4", not as the binary 380.39999...
    constexpr std::size_t MaxDecimals = 4;
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    std::u16string text = ascii(buf, res.ptr);
    if (text.find_first_of(u"0123456789") == std::u16string::npos) return text;  // inf, nan
    if (text.find(u'.') == std::u16string::npos) text += u".0";
    const auto point = text.find(u'.');
    text.resize(std::min(text.size(), point + 1 + MaxDecimals));
    while (text.size() > point + 2 && text.back() == u'0') text.pop_back();
    // A negative value cut to nothing (or -0) is written as zero, not "-0.0".
    if (text.front() == u'-' && text.find_first_of(u"123456789") == std::u16string::npos) {
        text.erase(0, 1);
    }
    return text;
}

std::u16string _sub(const std::u16string& text, Int start, Int length) {
    const Int size = static_cast<Int>(text.size());
    start = std::clamp<Int>(start, 0, size);
    length = std::clamp<Int>(length, 0, size - start);
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
}

Int _findStr(const std::u16string& text, const std::u16string& pattern, Int start) {
    if (start < 0) start = 0;
    if (start > static_cast<Int>(text.size())) return -1;
    const auto at = text.find(pattern, static_cast<std::size_t>(start));
    return at == std::u16string::npos ? -1 : static_cast<Int>(at);
}

std::u16string _replace(const std::u16string& text, const std::u16string& from,
                        const std::u16string& to) {
    if (from.empty()) return text;  // nothing to find; an empty pattern would match forever
    std::u16string out;
    std::size_t pos = 0;
    for (auto at = text.find(from); at != std::u16string::npos; at = text.find(from, pos)) {
        out.append(text, pos, at - pos);
        out += to;
        pos = at + from.size();
    }
    out.append(text, pos, std::u16string::npos);
    return out;
}

std::vector<std::u16string> _split(const std::u16string& text, const std::u16string& separator) {
    if (separator.empty()) return {text};
    std::vector<std::u16string> pieces;
    std::size_t pos = 0;
    for (auto at = text.find(separator); at != std::u16string::npos;
         at = text.find(separator, pos)) {
        pieces.push_back(text.substr(pos, at - pos));
        pos = at + separator.size();
    }
    pieces.push_back(text.substr(pos));
    return pieces;
}

Int _cmpStr(const std::u16string& a, const std::u16string& b) {
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::u16string fromUtf8(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        const Lead lead = leadOf(c);
        if (lead.length == 1) {
            out.push_back(c);
            ++i;
            continue;
        }
        if (lead.length == 0) {
            out.push_back(Replacement);
            ++i;
            continue;
        }
        // Take continuation bytes while they fit; a broken sequence becomes one
        // replacement character and decoding resumes at the offending byte.
        char32_t cp = c & (0xFF >> (lead.length + 1));
        int taken = 1;
        while (taken < lead.length && i + static_cast<std::size_t>(taken) < n) {
            const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(taken)]);
            const unsigned char low = taken == 1 ? lead.low : 0x80;
            const unsigned char high = taken == 1 ? lead.high : 0xBF;
            if (b < low || b > high) break;
            cp = (cp << 6) | (b & 0x3F);
            ++taken;
        }
        if (taken == lead.length) {
            appendCodePoint(out, cp);
        } else {
            out.push_back(Replacement);
        }
        i += static_cast<std::size_t>(taken);
    }
    return out;
}

std::string toUtf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            const char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                                (static_cast<char32_t>(text[i + 1]) - 0xDC00);
            appendUtf8(out, cp);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            appendUtf8(out, Replacement);  // a lone surrogate has no UTF-8 form
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

}  // namespace qm::platform
