// Text helpers. Game texts are 8-bit Latin-1 strings: the files and the wire use the
// machine's single-byte code page, and the number forms follow the old program's files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

char upperChar(char c);  // Latin-1 aware
char lowerChar(char c);
std::string upper(std::string_view s);

std::string lower(std::string_view s);

// The number a text begins with, after leading blanks (optional sign, digits, a fraction
// which is rounded); 0 when there is none. Huge values saturate instead of overflowing.
long long leadingNumber(std::string_view s);

// Whole number as the old print format writes it: " 5 " style is numberField, " 5" is signed.
std::string signedText(long long n);   // " 5" or "-5": the blank stands for the sign
std::string numberField(long long n);  // " 5 " or "-5 ": the saved files' number lines

// The parts with `by` between each two: "CAT, AT".
std::string joined(const std::vector<std::string>& parts, std::string_view by);
// What `joined` undoes: the parts between each `by`; none for an empty text.
std::vector<std::string> split(std::string_view text, std::string_view by);

// UTF-8 to Latin-1; nothing when a character has no Latin-1 form.
std::optional<std::string> utf8ToLatin1(std::string_view s);

}  // namespace wl
