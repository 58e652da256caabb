#pragma once

#include <string>
#include <string_view>

// Decimal digits of n, no blank: "0", "42", "32767".
std::string NumberToText(int n);

// A blank before a number that is not negative, a minus sign before one that
// is: " 3", " 10", "-1".
std::string NumberToSignedText(int n);

// The last k characters of s, or all of s when it has k or fewer. Counts
// characters, not bytes, so a multibyte character is never cut. 0 <= k.
std::string RightText(std::string_view s, int k);
