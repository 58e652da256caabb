/*
 * Describes the drill window as constant tables: its frame, its two menus and its 21 controls, in
 * the order CreateControls builds them and Tab visits them. The ten choice boxes share one shape,
 * font and colours through a local helper. ChoiceSlotOf turns a box's name back into its slot, so
 * code that knows only a name finds the slot it shows.
 */
#pragma once

#include <array>
#include <string_view>

#include "engine/drill_texts.h"
#include "ui/look/control_design.h"

// The drill window: its frame, menus and controls in tab order.

inline constexpr WindowDesign kDrillWindow{"百人一首", 6300, 4560, 0xFFE0C0};

// Each menu holds exactly one item: a name and caption for the menu, then a name and caption for
// its item.
struct MenuDesign {
    const char* menuName;
    const char* menuCaption;
    const char* itemName;
    const char* itemCaption;
};
inline constexpr std::array<MenuDesign, 2> kDrillWindowMenus{{
    {"IDMsetsu", "説明", "bekirasetsu", "説明"},
    {"IDMend", "終了", "IDMexit", "終了"},
}};

namespace drill_window {
constexpr FontDesign kQuestionFont{"ＭＳ Ｐ明朝", 9, false, false};
// The same face, 4 % closer: a slot's prefix with the longest lower verse and
// its trailing blanks fits the choice box whole.
constexpr FontDesign kChoiceFont{"ＭＳ Ｐ明朝", 9, false, false, 96};
constexpr FontDesign kCountFont{"ＭＳ Ｐゴシック", 13.8, true, false};
constexpr FontDesign kButtonFont{"ＭＳ Ｐゴシック", 19.8, true, true};
// Matches kDrillWindow's back, so labels in this colour look like the painted client area around
// them.
constexpr ColorDesign kBack = Fixed(0xFFE0C0);
constexpr ColorDesign kChoiceBack = Fixed(0xE0E0E0);
constexpr ColorDesign kWhite = Fixed(0xFFFFFF);
constexpr ColorDesign kRed = Fixed(0xFF0000);
constexpr ColorDesign kBlue = Fixed(0x0000FF);
constexpr auto kLabel = ControlKind::Label;
constexpr auto kChoice = ControlKind::ChoiceBox;
constexpr auto kCentre = Qt::AlignHCenter;
constexpr auto kLeft = Qt::AlignLeft;
} // namespace drill_window

// The choice box that shows each slot, by slot (entry 0 unused): slots 1 to 5
// stand in the left column, 6 to 10 in the right.
inline constexpr std::array<const char*, kSlotEntries> kChoiceBoxNames{
    nullptr, "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9", "Text10", "Text11", "Text12"};

// The slot that the choice box named box shows.
constexpr int ChoiceSlotOf(std::string_view box)
{
    // Starts at 1, past the unused entry 0; for example "Text5" stops at slot 3.
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        if (box == kChoiceBoxNames.at(slot)) {
            return slot;
        }
    }
    // Reached while compiling, this throw makes the call fail to compile; at run time it throws.
    throw "no choice box has that name";
}

inline constexpr std::array<ControlDesign, 21> kDrillWindowControls = [] {
    using namespace drill_window;
    // Every choice box is 2892 by 264 twips, with the choice font, grey back and left-aligned
    // text; only its slot, place and accessible name vary.
    const auto choice = [](int slot, int left, int top, const char* accessibleName) {
        return ControlDesign{kChoiceBoxNames.at(slot), kChoice, left, top, 2892, 264, "", kChoiceFont, kChoiceBack,
            kSystemWindowText, kLeft, false, accessibleName, nullptr};
    };
    // Rows are in Tab order, not screen order: Label3, shown above the choice boxes at top 840,
    // comes after them. The right column stands at 3240, 228 twips past the left column's right
    // edge (120 + 2892); rows step 360 twips, from 1200 to 2640.
    return std::array<ControlDesign, 21>{{
        {"Label1", kLabel, 1680, 0, 3132, 372, "ホノリカ", {"ＭＳ ゴシック", 13.8, false, false}, Fixed(0x80FFFF),
            Fixed(0x800080), kCentre, false, nullptr, nullptr},
        {"Label2", kLabel, 720, 480, 492, 252, "問題", {"ＭＳ Ｐゴシック", 12, false, false}, kBack, kSystemButtonText,
            kLeft, false, nullptr, nullptr},
        {"Text1", ControlKind::TextBox, 1320, 480, 4332, 264, "", kQuestionFont, kSystemWindowBackground,
            kSystemWindowText, kLeft, false, "問題", nullptr},
        choice(1, 120, 1200, "選択肢１"),
        choice(2, 120, 1560, "選択肢２"),
        choice(3, 120, 1920, "選択肢３"),
        choice(4, 120, 2280, "選択肢４"),
        choice(5, 120, 2640, "選択肢５"),
        choice(6, 3240, 1200, "選択肢６"),
        choice(7, 3240, 1560, "選択肢７"),
        choice(8, 3240, 1920, "選択肢８"),
        choice(9, 3240, 2280, "選択肢９"),
        choice(10, 3240, 2640, "選択肢１０"),
        {"Label3", kLabel, 2280, 840, 2052, 252, "下の句は何ですか", {"ＭＳ Ｐゴシック", 12, true, false}, kBack,
            kSystemButtonText, kCentre, false, nullptr, nullptr},
        {"Label4", kLabel, 2280, 3600, 732, 252, "正解", kCountFont, kBack, kRed, kCentre, false, nullptr, nullptr},
        {"Label5", kLabel, 3360, 3600, 972, 252, "間違い", kCountFont, kBack, kBlue, kCentre, false, nullptr, nullptr},
        {"Label6", kLabel, 2040, 3960, 1092, 372, "", kCountFont, kWhite, kRed, kCentre, true, nullptr, "正解数"},
        {"Label7", kLabel, 3360, 3960, 972, 372, "", kCountFont, kWhite, kBlue, kCentre, true, nullptr, "間違い数"},
        {"Label8", kLabel, 1800, 3000, 2772, 372, "", {"ＭＳ Ｐゴシック", 16.2, true, false}, kWhite, kSystemButtonText,
            kCentre, true, nullptr, "判定"},
        {"Command1", ControlKind::Button, 240, 3720, 972, 612, "次へ", kButtonFont, kSystemButtonFace,
            kSystemButtonText, kCentre, false, nullptr, nullptr},
        {"Command2", ControlKind::Button, 5040, 3720, 972, 612, "終了", kButtonFont, kSystemButtonFace,
            kSystemButtonText, kCentre, false, nullptr, nullptr},
    }};
}();
