// Looks at another program's window on the X server, as a screenshot shows it,
// and checks that the drill window is really drawn: its back colour, the
// banner, and Japanese glyphs in the question box. With --save it also writes
// the picture to a PNG file. Prints where the end button is, for the caller
// to click.
//
//   screen_probe WINDOW_ID [--save FILE]

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <cstdio>

namespace {

constexpr QRgb kWindowBack = 0xFFE0C0;
constexpr QRgb kBannerBack = 0x80FFFF;

// Places in the drill window's client area, in twips.
constexpr int kBannerLeft = 1680;
constexpr int kBannerWidth = 3132;
const QRect kQuestionBox(1320, 480, 4332, 264);
const QRect kEndButton(5040, 3720, 972, 612);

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
    int bannerTop = -1;
    int bannerLeft = image.width();
    int bannerRight = -1;
    for (int y = 0; y < image.height() && bannerTop < 0; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (Is(image.pixel(x, y), kBannerBack)) {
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
    const double scale = (bannerRight - bannerLeft + 1) / double(kBannerWidth);
    const auto toPixels = [&](const QRect& twips) {
        return QRect(int(twips.x() * scale), bannerTop + int(twips.y() * scale), int(twips.width() * scale),
            int(twips.height() * scale));
    };

    const int area = image.width() * image.height();
    ok = Check(Count(image, image.rect(), [](QRgb p) { return Is(p, kWindowBack); }) > area * 2 / 5,
             "most of the window shows its back colour")
        && ok;
    ok = Check(std::abs(bannerLeft - kBannerLeft * scale) < 3, "the banner stands at its place") && ok;
    const QRect banner = toPixels(QRect(kBannerLeft, 0, kBannerWidth, 372));
    ok = Check(Count(image, banner, [](QRgb p) { return qRed(p) > 0x60 && qGreen(p) < 0x40 && qBlue(p) > 0x60; }) > 20,
             "the banner's caption is drawn in purple")
        && ok;

    // A verse of 14 to 20 characters leaves ink across a good part of the box.
    const QRect question = toPixels(kQuestionBox).adjusted(3, 3, -3, -3);
    int inkedColumns = 0;
    for (int x = question.left(); x <= question.right(); ++x) {
        inkedColumns
            += Count(image, QRect(x, question.top(), 1, question.height()), [](QRgb p) { return qGray(p) < 110; }) > 0;
    }
    ok = Check(inkedColumns > question.width() / 6, "the question box shows a verse") && ok;

    const QPoint end = toPixels(kEndButton).center();
    std::printf("end_button=%d,%d\n", end.x(), end.y());
    return ok ? 0 : 1;
}
