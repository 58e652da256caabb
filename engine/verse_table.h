#pragma once

#include <array>
#include <string>

// Poems are known everywhere by their number, 1 <= poem <= kPoemCount.
inline constexpr int kPoemCount = 100;
// Poem-indexed arrays run 0..100; entry 0 names no poem.
inline constexpr std::size_t kPoemEntries = kPoemCount + 1;

// The hundred poems, each as its upper and lower verse. Entry 0 of both arrays
// names no poem and stays empty. Each text keeps its trailing blanks: they are
// part of the verse as it is shown.
struct VerseTable {
    std::array<std::string, kPoemEntries> UpperVerses;
    std::array<std::string, kPoemEntries> LowerVerses;

    // Stores the upper and lower verse of poems 1 to 100 into entries 1 to 100.
    void LoadVerses();
};
