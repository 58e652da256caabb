#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QTest>
#include <QTextLayout>
#include <memory>

#include "ui/bekira.h"
#include "ui/caption_label.h"
#include "ui/hsetsumei.h"
#include "ui/look/japanese_fonts.h"

// Runs once for each set of installed faces, which the test's own fontconfig
// file chooses (FONTCONFIG_FILE); JAPANESE_FACES names the set: "ipa" (the
// system's faces), "noto" (only Noto CJK), "vlgothic" (only VL Gothic),
// "takao" (only Takao Gothic) or "none" (no Japanese face).
namespace {

QString FaceSet()
{
    return qEnvironmentVariable("JAPANESE_FACES", QStringLiteral("ipa"));
}

// Pixels of image that differ from back.
int Ink(const QImage& image, const QColor& back)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ink += image.pixelColor(x, y) != back ? 1 : 0;
        }
    }
    return ink;
}

// The caption's ink as it is drawn with room to spare: wrapped at the same
// width, its lines far apart on a tall canvas. Counted in device pixels, as
// the label's own grab is: at a device pixel ratio of 2 each logical pixel is
// four.
int InkWithRoom(const CaptionLabel& label)
{
    const QRect area = label.contentsRect();
    const QFont font = label.DrawnFont();
    const qreal em = font.pointSizeF() * label.logicalDpiY() / 72.0;
    const qreal ratio = label.devicePixelRatioF();
    QImage canvas(qRound(area.width() * ratio), qRound(em * 40 * ratio), QImage::Format_RGB32);
    canvas.setDevicePixelRatio(ratio);
    const QColor back = label.palette().color(QPalette::Window);
    canvas.fill(back);
    QTextLayout layout(label.text(), font, &canvas);
    QTextOption option(label.alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal top = em;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        line.setPosition(QPointF(0, top));
        top += 3 * em;
    }
    layout.endLayout();
    QPainter painter(&canvas);
    painter.setPen(label.palette().color(QPalette::WindowText));
    layout.draw(&painter, QPointF(0, 0));
    painter.end();
    return Ink(canvas, back);
}

// Columns of back colour between the ink and the left and right edges of image.
std::pair<int, int> ClearColumns(const QImage& image, const QColor& back)
{
    const auto inked = [&](int x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y) != back) {
                return true;
            }
        }
        return false;
    };
    int left = 0;
    while (left < image.width() && !inked(left)) {
        ++left;
    }
    int right = 0;
    while (right < image.width() && !inked(image.width() - 1 - right)) {
        ++right;
    }
    return {left, right};
}

} // namespace

class JapaneseFacesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        InstallJapaneseFontSubstitutes();
        qInfo("faces: %s", qPrintable(FaceSet()));
    }

    // Each face the windows name is drawn by a face of its own design where
    // one is installed: Mincho by a Mincho face, Gothic by a Gothic one.
    void namedFacesResolveToTheirStyle_data()
    {
        // The face drawn with each set; VL Gothic and Takao Gothic have no
        // Mincho, so their Gothic stands in for it.
        QTest::addColumn<QString>("face");
        QTest::addColumn<QStringList>("drawn"); // with ipa, noto, vlgothic, takao
        QTest::newRow("proportional Gothic")
            << "ＭＳ Ｐゴシック" << QStringList{"IPAPGothic", "Noto Sans CJK JP", "VL PGothic", "TakaoPGothic"};
        QTest::newRow("proportional Mincho")
            << "ＭＳ Ｐ明朝" << QStringList{"IPAPMincho", "Noto Serif CJK JP", "VL PGothic", "TakaoPGothic"};
        QTest::newRow("fixed-pitch Gothic")
            << "ＭＳ ゴシック" << QStringList{"IPAGothic", "Noto Sans Mono CJK JP", "VL Gothic", "TakaoGothic"};
    }
    void namedFacesResolveToTheirStyle()
    {
        QFETCH(QString, face);
        QFETCH(QStringList, drawn);
        const QString family = QFontInfo(JapaneseFont(face)).family();
        if (FaceSet() == "none") {
            QVERIFY(!QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese));
        } else {
            const qsizetype set = QStringList{"ipa", "noto", "vlgothic", "takao"}.indexOf(FaceSet());
            QVERIFY(set >= 0);
            // In a Japanese locale the face goes by its Japanese name ("IPA Pゴシック").
            QVERIFY2(QFontDatabase::hasFamily(drawn.at(set)), qPrintable(drawn.at(set)));
            QCOMPARE(family, QFontInfo(QFont(drawn.at(set))).family());
        }
    }

    // No caption loses ink to its label's edges, whatever the face's ascent
    // and descent; only the explanation's long caption may lose whole lines.
    void captionsKeepAllTheirInk()
    {
        if (FaceSet() == "none") {
            QSKIP("without Japanese faces the captions are boxes");
        }
        BEKIRA drill;
        hsetsumei explanation;
        QList<CaptionLabel*> labels = drill.findChildren<CaptionLabel*>() + explanation.findChildren<CaptionLabel*>();
        auto* feedback = drill.findChild<QLabel*>(QStringLiteral("Label8"));
        for (const char* caption : {"正解です", "間違いです", "正解は10番です"}) {
            auto* copy = new CaptionLabel(QString::fromUtf8(caption), feedback->parentWidget());
            copy->setGeometry(feedback->geometry());
            copy->setFont(feedback->font());
            copy->setFrameStyle(feedback->frameStyle());
            copy->setAlignment(feedback->alignment());
            copy->setPalette(feedback->palette());
            copy->setAutoFillBackground(true);
            labels << copy;
        }
        for (CaptionLabel* label : labels) {
            if (label->text().isEmpty()) {
                continue;
            }
            const QImage drawn = label->grab(label->contentsRect()).toImage();
            // Both counts in device pixels.
            QCOMPARE(drawn.devicePixelRatio(), label->devicePixelRatioF());
            const int ink = Ink(drawn, label->palette().color(QPalette::Window));
            const int whole = InkWithRoom(*label);
            const double size = label->DrawnFont().pointSizeF() / label->font().pointSizeF();
            qInfo("%s: %d of %d ink pixels drawn, at %.0f%% size", qPrintable(label->text()), ink, whole, size * 100);
            QVERIFY2(size >= 0.85, qPrintable(label->text()));
            QVERIFY2(ink > 0, qPrintable(label->text()));
            QVERIFY2(ink >= whole * 0.97,
                qPrintable(QStringLiteral("%1: %2 of %3 ink pixels drawn").arg(label->text()).arg(ink).arg(whole)));
            // The ink ends at least 2 px inside the label, on both sides of a
            // centred caption. The one exception is a label the design makes
            // no wider than its caption set a full em a character ("問題" in
            // 32.8 px at 12 points): its ink must still not touch the edge.
            const qreal em = label->font().pointSizeF() * label->logicalDpiX() / 72.0;
            const bool designedWithRoom = em * qreal(label->text().size()) <= label->contentsRect().width() - 2;
            const int room = designedWithRoom ? qCeil(2 * drawn.devicePixelRatio()) : 1;
            const auto [left, right] = ClearColumns(drawn, label->palette().color(QPalette::Window));
            qInfo("%s: %d and %d device pixels clear left and right", qPrintable(label->text()), left, right);
            QVERIFY2(right >= room, qPrintable(QStringLiteral("%1 ends %2 device pixels from its right edge")
                                                   .arg(label->text())
                                                   .arg(right)));
            if (label->alignment() & Qt::AlignHCenter) {
                QVERIFY2(left >= room, qPrintable(QStringLiteral("%1 starts %2 device pixels from its left edge")
                                                      .arg(label->text())
                                                      .arg(left)));
            }
        }
    }
};

QTEST_MAIN(JapaneseFacesTest)
#include "japanese_faces_test.moc"
