#include "engine/number_text.h"

std::string NumberToText(int n)
{
    return std::to_string(n);
}

std::string NumberToSignedText(int n)
{
    // Written front to back: prepending (" " + text) inserts into the string
    // that holds the digits, and g++ 12 at -O3 cannot tell that the inserted
    // literal does not overlap that buffer (-Wrestrict, GCC bug 105329).
    std::string text = n < 0 ? "" : " ";
    text += std::to_string(n);
    return text;
}

std::string RightText(std::string_view s, int k)
{
    // Walk back over k lead bytes; UTF-8 continuation bytes look like 10xxxxxx.
    std::size_t start = s.size();
    for (int taken = 0; taken < k && start > 0; ++taken) {
        do {
            --start;
        } while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0U) == 0x80U);
    }
    return std::string(s.substr(start));
}
