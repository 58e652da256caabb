// Prints the verses as the program holds them, for the tests that must know
// them (the Orca test works out the answer from what the boxes show): one
// line a poem, "verse", its number, its upper and its lower verse; and one a
// slot, "prefix", its number and the text that opens its choice, as the
// engine writes a choice (prefix, then the lower verse). Tab-separated; every
// text keeps its blanks.

#include <cstdio>

#include "engine/drill_texts.h"
#include "engine/verse_table.h"

int main()
{
    VerseTable verses;
    verses.LoadVerses();
    for (int poem = 1; poem <= kPoemCount; ++poem) {
        std::printf("verse\t%d\t%s\t%s\n", poem, verses.UpperVerses.at(poem).c_str(), verses.LowerVerses.at(poem).c_str());
    }
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const std::string_view prefix = ChoicePrefix.at(slot);
        std::printf("prefix\t%d\t%.*s\n", slot, static_cast<int>(prefix.size()), prefix.data());
    }
    return 0;
}
