// Looks at another program's window on the X server, as a screenshot shows it,
// and checks that the drill window is really drawn: its back colour, the
// banner, and ink in the question box. Texts, counts and places are read over
// AT-SPI (tests/harness/atspi.py); this probe is for what only pixels tell. With
// --save it also writes the picture to a PNG file. With --contrast it measures
// how the texts drawn on fixed back colours stand out ("contrast NAME RATIO",
// the ink's strongest contrast with the back colour) and fails under 4.5:1: a
// label's whole box, but in a text box only the box its text covers, given
// as NAME=LEFT,TOP,WIDTH,HEIGHT in window pixels (as AT-SPI tells it), so
// that the box's frame line is never taken for text. It also names the
// question box's back colour ("back Text1 #RRGGBB"), the colour scheme's.
// With --colours it reads each control's colours off the screen: "colours
// NAME back #RRGGBB ink #RRGGBB contrast RATIO", the colour most of the
// inside of the control shows, and the colour of its text's ink that stands
// out most from it, taken as --contrast takes it (every text box's text area
// given). Window 0 is the whole screen: with --save it keeps what a failed
// test showed.
//
// With --design alone, and no display, it prints the drill window's design in
// logical pixels at 96 dpi as the program lays it out: "window WIDTH HEIGHT"
// of the client area, and "place NAME LEFT TOP WIDTH HEIGHT" for each
// control, so that no test types in a size of its own.
//
//   screen_probe WINDOW_ID [--save FILE | --contrast|--colours TEXTBOX=L,T,W,H…]
//   screen_probe --design

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "ui/drill_window_design.h"
#include "ui/look/qt_color.h"
#include "ui/look/twips.h"

namespace {

// The windows' own designs say what should be where.
template <std::size_t N> const ControlDesign& Design(const std::array<ControlDesign, N>& designs, const char* name)
{
    return *std::find_if(designs.begin(), designs.end(),
        [name](const ControlDesign& design) { return std::string_view(design.name) == name; });
}
const ControlDesign& Design(const char* name)
{
    return Design(kDrillWindowControls, name);
}
QRect Twips(const ControlDesign& design)
{
    return {design.left, design.top, design.width, design.height};
}

bool Is(QRgb pixel, QRgb color)
{
    return (pixel & 0xFFFFFFU) == color;
}

int Count(const QImage& image, const QRect& area, auto&& predicate)
{
    int count = 0;
    const QRect clipped = area & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            count += predicate(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// The pixel inside area that stands out most from back, and its contrast with
// it: the ink of a text drawn there, whatever its colour.
struct Ink {
    QRgb color;
    double contrast;
};
Ink StrongestInk(const QImage& image, const QRect& area, QRgb back)
{
    Ink strongest{back & 0xFFFFFFU, 1};
    const QRect clipped = area & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const double contrast = ContrastRatio(ToRgb(QColor(image.pixel(x, y))), ToRgb(QColor(back)));
            if (contrast > strongest.contrast) {
                strongest = {image.pixel(x, y) & 0xFFFFFFU, contrast};
            }
        }
    }
    return strongest;
}

// The text areas given on the command line, "NAME=LEFT,TOP,WIDTH,HEIGHT" in
// window pixels; nothing if one is not.
std::optional<std::map<QByteArray, QRect>> TextAreas(int count, char* arguments[])
{
    std::map<QByteArray, QRect> areas;
    for (int i = 0; i < count; ++i) {
        const QList<QByteArray> parts = QByteArray(arguments[i]).split('=');
        const QList<QByteArray> numbers = parts.value(1).split(',');
        if (parts.size() != 2 || numbers.size() != 4) {
            std::fprintf(stderr, "not a text area: %s\n", arguments[i]);
            return std::nullopt;
        }
        areas[parts[0]] = QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt());
    }
    return areas;
}

// The colour most pixels of area show.
QRgb MostCommonColor(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> counts;
    const QRect clipped = area & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            ++counts[image.pixel(x, y) & 0xFFFFFFU];
        }
    }
    return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
    })->first;
}

// The design at 96 dpi, where the program has 15 twips a pixel.
int PrintDesign()
{
    const TwipsScale scale(96, 96);
    const QSize client = scale.Size(kDrillWindow.clientWidth, kDrillWindow.clientHeight);
    std::printf("window %d %d\n", client.width(), client.height());
    for (const ControlDesign& design : kDrillWindowControls) {
        const QRect place = scale.Rect(design.left, design.top, design.width, design.height);
        std::printf("place %s %d %d %d %d\n", design.name, place.x(), place.y(), place.width(), place.height());
    }
    return 0;
}

bool Check(bool ok, const char* what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 2 && QByteArray(argv[1]) == "--design") {
        return PrintDesign();
    }
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: screen_probe WINDOW_ID [--save FILE]\n");
        return 2;
    }
    const auto window = static_cast<WId>(QByteArray(argv[1]).toULongLong(nullptr, 0));
    const QImage image
        = QGuiApplication::primaryScreen()->grabWindow(window).toImage().convertToFormat(QImage::Format_RGB32);
    if (argc == 4 && QByteArray(argv[2]) == "--save" && !image.save(QString::fromLocal8Bit(argv[3]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 2;
    }

    // The banner stands at the top of the client area: it gives the menu bar's
    // height and the scale from twips to pixels.
    const ControlDesign& bannerDesign = Design("Label1");
    const QRgb bannerBack = bannerDesign.back.rgb;
    int bannerTop = -1;
    int bannerLeft = image.width();
    int bannerRight = -1;
    for (int y = 0; y < image.height() && bannerTop < 0; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (Is(image.pixel(x, y), bannerBack)) {
                bannerTop = y;
                bannerLeft = std::min(bannerLeft, x);
                bannerRight = std::max(bannerRight, x);
            }
        }
    }
    bool ok = Check(!image.isNull() && image.width() > 100, "the window could be grabbed");
    ok = Check(bannerTop >= 0, "the banner is drawn in its colour") && ok;
    if (!ok) {
        return 1;
    }
    const double scale = (bannerRight - bannerLeft + 1) / double(bannerDesign.width);
    const auto toPixels = [&](const QRect& twips, int top = 0) {
        return QRect(int(twips.x() * scale), top + int(twips.y() * scale), int(twips.width() * scale),
            int(twips.height() * scale));
    };
    const auto place = [&](const char* name) { return toPixels(Twips(Design(name)), bannerTop); };

    const int area = image.width() * image.height();
    ok = Check(Count(image, image.rect(), [](QRgb p) { return Is(p, kDrillWindow.back); }) > area * 2 / 5,
             "most of the window shows its back colour")
        && ok;
    ok = Check(std::abs(bannerLeft - bannerDesign.left * scale) < 3, "the banner stands at its place") && ok;
    ok = Check(
             Count(image, place("Label1"), [](QRgb p) { return qRed(p) > 0x60 && qGreen(p) < 0x40 && qBlue(p) > 0x60; })
                 > 20,
             "the banner's caption is drawn in purple")
        && ok;

    // A verse of 14 to 20 characters leaves ink across a good part of the box.
    const QRect question = place("Text1").adjusted(3, 3, -3, -3);
    int inkedColumns = 0;
    for (int x = question.left(); x <= question.right(); ++x) {
        inkedColumns
            += Count(image, QRect(x, question.top(), 1, question.height()), [](QRgb p) { return qGray(p) < 110; }) > 0;
    }
    ok = Check(inkedColumns > question.width() / 6, "the question box shows a verse") && ok;

    const QByteArray mode = argc >= 3 ? QByteArray(argv[2]) : QByteArray();
    if (mode != "--contrast" && mode != "--colours") {
        return ok ? 0 : 1;
    }
    const auto textAreas = TextAreas(argc - 3, argv + 3);
    if (!textAreas) {
        return 2;
    }
    // Where a control's text is, never on a frame line: a label's whole box,
    // or inside its border if it has one; a button's caption inside its
    // frame; in a text box, only the area its text covers.
    const auto textArea = [&](const ControlDesign& design) -> std::optional<QRect> {
        if (design.kind == ControlKind::Label && !design.border) {
            return place(design.name);
        }
        if (design.kind == ControlKind::Label || design.kind == ControlKind::Button) {
            return place(design.name).adjusted(3, 3, -3, -3);
        }
        const auto text = textAreas->find(design.name);
        if (text == textAreas->end() || text->second.isEmpty()) {
            std::printf("FAILED: no text area given for %s\n", design.name);
            return std::nullopt;
        }
        return text->second;
    };

    if (mode == "--contrast") {
        double weakest = 21;
        for (const ControlDesign& design : kDrillWindowControls) {
            const bool systemTextOnFixedBack = design.text.fromSystem && !design.back.fromSystem;
            if (!systemTextOnFixedBack || (design.kind == ControlKind::Label && *design.caption == '\0')) {
                continue; // the feedback line is empty at the start
            }
            const auto inside = textArea(design);
            if (!inside) {
                return 1;
            }
            const double contrast = StrongestInk(image, *inside, design.back.rgb).contrast;
            std::printf("contrast %s %.2f\n", design.name, contrast);
            weakest = std::min(weakest, contrast);
        }
        std::printf("back Text1 #%06X\n", MostCommonColor(image, place("Text1").adjusted(3, 3, -3, -3)));
        ok = Check(weakest >= kReadableContrast, "every text on a fixed back colour reads at 4.5:1 or more") && ok;
    }

    if (mode == "--colours") {
        for (const ControlDesign& design : kDrillWindowControls) {
            // The back colour from the whole inside of the control, within a
            // frame if it has one; the ink where its text is.
            const QRgb back = MostCommonColor(image, place(design.name).adjusted(3, 3, -3, -3));
            const auto inside = textArea(design);
            if (!inside) {
                return 1;
            }
            const Ink ink = StrongestInk(image, *inside, back);
            std::printf("colours %s back #%06X ink #%06X contrast %.2f\n", design.name, back, ink.color, ink.contrast);
        }
    }

    return ok ? 0 : 1;
}
