/*
 * Checks the window icon, the hand cursor and the twip-to-pixel scale against fixed expectations.
 * WindowPicture must offer 32, 64, 128 and 256 pixel sizes, be fully opaque, and grow only by
 * repeating pixels. HandPointer must be a 32 x 32 bitmap cursor whose hot spot sits on the
 * fingertip outline. TwipsScale::Rect must round so that rectangles touching in twips still touch
 * in pixels. Each slot builds its own objects, so slots can run in any order.
 */
#include <QApplication>
#include <QBitmap>
#include <QTest>

#include "ui/look/pictures.h"
#include "ui/look/twips.h"

class PicturesAndTwipsTest : public QObject {
    Q_OBJECT

private slots:
    void windowPictureIsAnOpaqueCard()
    {
        const QIcon icon = WindowPicture();
        QVERIFY(!icon.isNull());
        // The list is compared element by element, so the sizes must come back smallest first.
        QCOMPARE(icon.availableSizes(), (QList<QSize>{{32, 32}, {64, 64}, {128, 128}, {256, 256}}));
        const QImage image = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                QVERIFY2(qAlpha(image.pixel(x, y)) == 255, "no pixel is transparent");
            }
        }
        QCOMPARE(image.pixelColor(1, 0), QColor(Qt::black)); // the card's border
        QCOMPARE(image.pixelColor(30, 30), QColor(Qt::white)); // outside the card
    }

    // Every larger picture is the 32 x 32 one with each pixel repeated, so no
    // size is drawn blurred or from another drawing.
    void windowPictureIsSharpAtEverySize_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("64, task switchers") << 64;
        QTest::newRow("128, HiDPI") << 128;
        QTest::newRow("256, large previews") << 256;
    }
    void windowPictureIsSharpAtEverySize()
    {
        QFETCH(int, size);
        const QIcon icon = WindowPicture();
        const QImage small = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage large = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(large.size(), QSize(size, size));
        // Each listed size is a whole multiple of 32, so the division is exact: at 128 the factor
        // is 4, and large pixel (5, 9) must equal small pixel (1, 2).
        const int factor = size / 32;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (large.pixel(x, y) != small.pixel(x / factor, y / factor)) {
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs from the 32 x 32 picture").arg(x).arg(y)));
                }
            }
        }
    }

    void handPointerPointsLeftFromItsFingertip()
    {
        const QCursor cursor = HandPointer();
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        // (1, 12) is both the hot spot and the black outline pixel checked below, so a click lands
        // where the fingertip is drawn.
        QCOMPARE(cursor.hotSpot(), QPoint(1, 12));
        const QImage image = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(32, 32));
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0); // transparent background
        QCOMPARE(image.pixelColor(1, 12), QColor(Qt::black)); // the fingertip's outline
        QCOMPARE(image.pixelColor(24, 15), QColor(Qt::cyan)); // the cuff
        QCOMPARE(image.pixelColor(30, 15), QColor(Qt::black)); // the sleeve
        QCOMPARE(image.pixelColor(5, 12), QColor(Qt::white)); // the glove
    }

    void twipsBecomeLogicalPixels_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QRect>("pixels");
        // At 96 dpi, 1440 twips an inch give 15 twips a pixel: 120 becomes 8, 1200 becomes 80, and
        // the right edge 3012 becomes 200.8, rounded to 201, so the width is 201 - 8 = 193.
        QTest::newRow("96 dpi, 15 twips a pixel") << 96.0 << QRect(120, 1200, 2892, 264) << QRect(8, 80, 193, 18);
        QTest::newRow("120 dpi, 12 twips a pixel") << 120.0 << QRect(120, 1200, 2892, 264) << QRect(10, 100, 241, 22);
        // 192 dpi gives 7.5 twips a pixel: 1680 becomes 224, and the right edge 4812 becomes
        // 641.6, rounded to 642, so the width is 418.
        QTest::newRow("192 dpi") << 192.0 << QRect(1680, 0, 3132, 372) << QRect(224, 0, 418, 50);
    }
    void twipsBecomeLogicalPixels()
    {
        QFETCH(double, dpi);
        QFETCH(QRect, twips);
        QFETCH(QRect, pixels);
        const TwipsScale scale(dpi, dpi);
        QCOMPARE(scale.Rect(twips.x(), twips.y(), twips.width(), twips.height()), pixels);
    }

    // Rounding both edges keeps neighbours that touch in twips touching in pixels.
    void touchingControlsStillTouch()
    {
        const TwipsScale scale(96.0, 96.0);
        const QRect left = scale.Rect(0, 0, 2893, 100);
        const QRect right = scale.Rect(2893, 0, 2000, 100);
        // 2893 twips is 192.87 pixels, and both rectangles round that shared edge to 193. The left
        // one then covers columns 0 to 192, and the right one starts at column 193.
        QCOMPARE(left.right() + 1, right.left());
    }
};

QTEST_MAIN(PicturesAndTwipsTest)
#include "pictures_and_twips_test.moc"
