// Looks at another program's window on the X server, as a screenshot shows it,
// and checks that the drill window is really drawn: its back colour, the
// banner, and Japanese glyphs in the question box. Prints the place of every
// control of both windows in window pixels ("place NAME left top width
// height"; the explanation window's as "place hsetsumei.NAME …"), for the
// caller to click. With --save it also writes the picture to a PNG file; with
// --counts it reads the two counts off the screen and fails unless both are
// numbers. With --contrast it measures how the texts drawn on fixed back
// colours stand out ("contrast NAME RATIO", the ink's strongest contrast with
// the back colour) and fails under 4.5:1; it also names the question box's
// back colour ("back Text1 #RRGGBB"), which is the colour scheme's.
//
//   screen_probe WINDOW_ID [--save FILE | --counts | --contrast]

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "ui/japanese_fonts.h"
#include "runtime/contrast_ratio.h"
#include "ui/rgb_colour.h"
#include "ui/drill_window_design.h"
#include "ui/explanation_window_design.h"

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

bool Is(QRgb pixel, QRgb colour)
{
    return (pixel & 0xFFFFFFU) == colour;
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

// Ink of a caption on white: its lowest channel measures how much of a pixel
// the glyph covers, whatever the colour it is drawn in.
using Mask = std::vector<std::vector<bool>>;

Mask InkOf(const QImage& image, const QRect& area)
{
    Mask mask(area.height(), std::vector<bool>(area.width()));
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            const QRgb pixel = image.pixel(area.x() + x, area.y() + y);
            mask[y][x] = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 128;
        }
    }
    return mask;
}

// The columns of a mask cut into glyphs at the columns without ink, each glyph
// trimmed to its ink.
std::vector<Mask> Glyphs(const Mask& mask)
{
    std::vector<Mask> glyphs;
    const int height = int(mask.size());
    const int width = height > 0 ? int(mask[0].size()) : 0;
    const auto inked = [&](int x) {
        for (int y = 0; y < height; ++y) {
            if (mask[y][x]) {
                return true;
            }
        }
        return false;
    };
    for (int x = 0; x < width;) {
        if (!inked(x)) {
            ++x;
            continue;
        }
        const int left = x;
        while (x < width && inked(x)) {
            ++x;
        }
        int top = height;
        int bottom = -1;
        for (int y = 0; y < height; ++y) {
            for (int c = left; c < x; ++c) {
                if (mask[y][c]) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        Mask glyph;
        for (int y = top; y <= bottom; ++y) {
            glyph.emplace_back(mask[y].begin() + left, mask[y].begin() + x);
        }
        glyphs.push_back(glyph);
    }
    return glyphs;
}

// A glyph resampled to a fixed grid, so that glyphs drawn a pixel larger or
// smaller still compare.
Mask Normalised(const Mask& glyph)
{
    constexpr int kWidth = 10;
    constexpr int kHeight = 14;
    Mask grid(kHeight, std::vector<bool>(kWidth));
    if (glyph.empty() || glyph[0].empty()) {
        return grid;
    }
    const std::size_t rows = glyph.size();
    const std::size_t columns = glyph[0].size();
    for (std::size_t y = 0; y < kHeight; ++y) {
        for (std::size_t x = 0; x < kWidth; ++x) {
            grid[y][x] = glyph[y * rows / kHeight][x * columns / kWidth];
        }
    }
    return grid;
}

// How much of each glyph finds ink of the other within one pixel: 1 when they
// are the same. Antialiased edges may move by a pixel between two drawings.
double Likeness(const Mask& a, const Mask& b)
{
    const auto near = [](const Mask& mask, int y, int x) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int ny = y + dy;
                const int nx = x + dx;
                if (ny >= 0 && ny < int(mask.size()) && nx >= 0 && nx < int(mask[ny].size()) && mask[ny][nx]) {
                    return true;
                }
            }
        }
        return false;
    };
    int ink = 0;
    int matched = 0;
    for (int y = 0; y < int(a.size()); ++y) {
        for (int x = 0; x < int(a[y].size()); ++x) {
            ink += (a[y][x] ? 1 : 0) + (b[y][x] ? 1 : 0);
            matched += (a[y][x] && near(b, y, x) ? 1 : 0) + (b[y][x] && near(a, y, x) ? 1 : 0);
        }
    }
    return ink == 0 ? 0 : double(matched) / ink;
}

// The ten digits drawn as the drill draws its counts: the face it names, with
// the same stand-ins where that face is missing.
std::vector<Mask> DigitGlyphs()
{
    const FontDesign& design = Design("Label6").font;
    InstallJapaneseFontSubstitutes();
    QFont font = JapaneseFont(QString::fromUtf8(design.face));
    font.setPointSizeF(design.points);
    font.setBold(design.bold);
    std::vector<Mask> digits;
    for (char digit = '0'; digit <= '9'; ++digit) {
        QImage canvas(64, 64, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        // Points become pixels at the screen's DPI, as in the drill's window.
        const double dotsPerMeter = QGuiApplication::primaryScreen()->logicalDotsPerInch() / 0.0254;
        canvas.setDotsPerMeterX(int(dotsPerMeter));
        canvas.setDotsPerMeterY(int(dotsPerMeter));
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.setPen(Qt::red);
        painter.drawText(QPoint(8, 40), QString(QChar::fromLatin1(digit)));
        painter.end();
        const auto glyphs = Glyphs(InkOf(canvas, canvas.rect()));
        digits.push_back(Normalised(glyphs.empty() ? Mask{} : glyphs.front()));
    }
    return digits;
}

// The number a count box shows, or nothing if anything in it is not a digit.
std::optional<QString> ReadNumber(const QImage& image, const QRect& box)
{
    static const std::vector<Mask> kDigits = DigitGlyphs();
    const auto glyphs = Glyphs(InkOf(image, box.adjusted(3, 3, -3, -3)));
    if (glyphs.empty() || glyphs.size() > 5) {
        return std::nullopt;
    }
    QString number;
    for (const Mask& drawn : glyphs) {
        const Mask glyph = Normalised(drawn);
        int best = 0;
        for (int digit = 1; digit < 10; ++digit) {
            best = Likeness(glyph, kDigits[digit]) > Likeness(glyph, kDigits[best]) ? digit : best;
        }
        if (Likeness(glyph, kDigits[best]) < 0.9) {
            return std::nullopt;
        }
        number += QChar::fromLatin1(char('0' + best));
    }
    return number;
}

// The strongest contrast a pixel inside area has with back: that of the ink
// of a text drawn there, whatever its colour.
double InkContrast(const QImage& image, const QRect& area, QRgb back)
{
    double strongest = 1;
    const QRect clipped = area & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            strongest = std::max(strongest, ContrastRatio(ToRgb(QColor(image.pixel(x, y))), ToRgb(QColor(back))));
        }
    }
    return strongest;
}

// The colour most pixels of area show.
QRgb MostCommonColour(const QImage& image, const QRect& area)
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

bool Check(bool ok, const char* what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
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

    if (argc == 3 && QByteArray(argv[2]) == "--counts") {
        const auto right = ReadNumber(image, place("Label6"));
        const auto wrong = ReadNumber(image, place("Label7"));
        std::printf("right=%s wrong=%s\n", qPrintable(right.value_or("?")), qPrintable(wrong.value_or("?")));
        ok = Check(right && wrong, "both counts show numbers") && ok;
    }

    if (argc == 3 && QByteArray(argv[2]) == "--contrast") {
        double weakest = 21;
        for (const ControlDesign& design : kDrillWindowControls) {
            const bool systemTextOnFixedBack = design.text.fromSystem && !design.back.fromSystem;
            if (!systemTextOnFixedBack || (design.kind == ControlKind::Label && *design.caption == '\0')) {
                continue; // the feedback line is empty at the start
            }
            // Inside the frame of a box, the text's own pixels.
            const QRect inside = place(design.name).adjusted(3, 3, -3, -3);
            const double contrast = InkContrast(image, inside, design.back.rgb);
            std::printf("contrast %s %.2f\n", design.name, contrast);
            weakest = std::min(weakest, contrast);
        }
        std::printf("back Text1 #%06X\n", MostCommonColour(image, place("Text1").adjusted(3, 3, -3, -3)));
        ok = Check(weakest >= kReadableContrast, "every text on a fixed back colour reads at 4.5:1 or more") && ok;
    }

    const auto print = [](const QString& name, const QRect& r) {
        std::printf("place %s %d %d %d %d\n", qPrintable(name), r.x(), r.y(), r.width(), r.height());
    };
    print(QStringLiteral("ClientArea"),
        toPixels(QRect(0, 0, kDrillWindow.clientWidth, kDrillWindow.clientHeight), bannerTop));
    for (const ControlDesign& design : kDrillWindowControls) {
        print(QString::fromLatin1(design.name), place(design.name));
    }
    for (const ControlDesign& design : kExplanationWindowControls) {
        print(QStringLiteral("hsetsumei.") + QString::fromLatin1(design.name), toPixels(Twips(design)));
    }
    return ok ? 0 : 1;
}
