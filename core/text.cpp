/*
 * Latin-1 text helpers: case mapping, parsing and printing numbers in the saved files' forms,
 * narrowing UTF-8 to Latin-1, and joining and splitting on a separator. Every function works byte
 * by byte on single-byte strings.
 */
#include "core/text.h"

#include <cmath>
#include <limits>

#include "core/types.h"

namespace wl {

char upperChar(char ch) {
    unsigned char c = static_cast<unsigned char>(ch);
    // Latin-1 lowercase 0xE0–0xFE maps down by 32, except the division sign at 0xF7. 0xFF has no
    // Latin-1 capital and is left unchanged.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) c -= 32;
    return static_cast<char>(c);
}

char lowerChar(char ch) {
    unsigned char c = static_cast<unsigned char>(ch);
    // The multiplication sign at 0xD7 sits among the capitals and is skipped.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c += 32;
    return static_cast<char>(c);
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = upperChar(c);
    return out;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lowerChar(c);
    return out;
}

// Digits accumulate in a double, so long digit runs cannot overflow. "  -2.5x" gives 2.5, which
// llround turns into 3, then -3. A lone sign or "." yields 0.
long long leadingNumber(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    double value = 0;
    bool any = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        value = value * 10 + (s[i++] - '0');
        any = true;
    }
    if (i < s.size() && s[i] == '.') {
        double scale = 0.1;
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, scale /= 10) {
            value += (s[i] - '0') * scale;
            any = true;
        }
    }
    if (!any) return 0;
    constexpr double kLimit = 1e15;
    // Clamping before llround keeps the result within long long's range.
    if (value > kLimit) value = kLimit;
    long long n = std::llround(value);
    return negative ? -n : n;
}

std::string signedText(long long n) {
    return n < 0 ? std::to_string(n) : " " + std::to_string(n);
}

std::string numberField(long long n) {
    return signedText(n) + " ";
}

// Only the lead bytes C2 and C3 are accepted, which covers U+0080–U+00FF. C3 A9 becomes
// (3<<6)|0x29 = 0xE9. A lead byte at the very end of the text fails.
std::optional<std::string> utf8ToLatin1(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < s.size()) {
            unsigned char d = static_cast<unsigned char>(s[++i]);
            if ((d & 0xC0) != 0x80) return std::nullopt;
            out.push_back(static_cast<char>(((c & 0x03) << 6) | (d & 0x3F)));
        } else {
            return std::nullopt;
        }
    }
    return out;
}

std::string joined(const std::vector<std::string>& parts, std::string_view by) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) text += by;
        text += parts[i];
    }
    return text;
}

// "CAT, AT" split by ", " gives "CAT" and "AT". "a," split by "," gives "a" and "". When no
// separator remains, substr takes the rest of the text.
std::vector<std::string> split(std::string_view text, std::string_view by) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    for (size_t from = 0;;) {
        const size_t at = text.find(by, from);
        parts.emplace_back(text.substr(from, at - from));
        if (at == std::string_view::npos) return parts;
        from = at + by.size();
    }
}

}  // namespace wl
