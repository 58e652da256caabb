/*
 * Describes the explanation window's frame and its four controls as constant tables, in the order
 * they are built and Tab visits them.
 */
#pragma once

#include <array>

#include "ui/look/control_design.h"

// The explanation window: its frame and controls in tab order.

inline constexpr WindowDesign kExplanationWindow{"説明", 6300, 3672, 0xFFFFC0};

// The button comes first so that Tab starts on it, though it stands below the labels; the labels'
// back equals the window's, so they blend into the painted client area.
inline constexpr std::array<ControlDesign, 4> kExplanationWindowControls{{
    {"Command1", ControlKind::Button, 1800, 3120, 2532, 492, "分かりました", {"ＭＳ Ｐゴシック", 16.2, true, false},
        kSystemButtonFace, kSystemButtonText, Qt::AlignHCenter, false, nullptr, nullptr},
    {"Label1", ControlKind::Label, 600, 120, 5292, 372, "ホノリカの説明", {"ＭＳ Ｐゴシック", 16.2, false, false},
        Fixed(0xFFFFC0), Fixed(0x0000FF), Qt::AlignHCenter, false, nullptr, nullptr},
    {"Label2", ControlKind::Label, 480, 720, 5532, 1692,
        "このプログラムは、百人一首の上の句を表示して下の句を１番から１０番の番号の中から選ぶことによって、"
        "短期間のうちに百人一首を覚えることを目的にしています。",
        {"ＭＳ Ｐ明朝", 16.2, true, false}, Fixed(0xFFFFC0), Fixed(0x8080FF), Qt::AlignLeft, false, nullptr, nullptr},
    {"Label3", ControlKind::Label, 480, 2520, 5652, 372, "３回間違えると、正解がでます。",
        {"ＭＳ Ｐ明朝", 16.2, true, false}, Fixed(0xFFFFC0), Fixed(0xFF0000), Qt::AlignLeft, false, nullptr, nullptr},
}};
