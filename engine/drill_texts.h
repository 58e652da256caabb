#pragma once

#include <array>
#include <string_view>

// Everything the engine writes as text, apart from the verses.

inline constexpr int kSlotCount = 10;
// Slot-indexed arrays run 0..10; entry 0 names no slot.
inline constexpr std::size_t kSlotEntries = kSlotCount + 1;

// Opens the choice text of each slot. Full-width digits and U+FF0D; slots 6 to
// 9 open with U+3000 so that the right-hand column lines up with "１０－".
// Entry 0 names no slot.
inline constexpr std::array<std::string_view, kSlotEntries> ChoicePrefix{
    "",
    "１－",
    "２－",
    "３－",
    "４－",
    "５－",
    "\u3000６－",
    "\u3000７－",
    "\u3000８－",
    "\u3000９－",
    "１０－",
};

inline constexpr std::string_view kRightCaption = "正解です";
inline constexpr std::string_view kMissCaption = "間違いです";
// The reveal reads kRevealOpening, the slot in two half-width columns, kRevealClosing.
inline constexpr std::string_view kRevealOpening = "正解は";
inline constexpr std::string_view kRevealClosing = "番です";
