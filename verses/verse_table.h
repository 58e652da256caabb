#pragma once

#include <array>
#include <string>

// Poems are known everywhere by their number, 1 <= poem <= kPoemCount.
inline constexpr int kPoemCount = 100;

// The hundred poems, each as its upper and lower verse. Entry 0 of both arrays
// names no poem and stays empty. Each text keeps its trailing blanks: they are
// part of the verse as it is shown.
struct VerseTable {
    std::array<std::string, kPoemCount + 1> UpperVerses;
    std::array<std::string, kPoemCount + 1> LowerVerses;

    // Stores the upper and lower verse of poems 1 to 100 into entries 1 to 100.
    void LoadVerses();
};
