// The widest text of each box worked out from the face's tables is the widest
// that Qt measures by shaping every text, at every stretch the fit may try:
// so the fit settles on the same stretch either way; and so is each caption's
// width at every stretch a caption may be narrowed to. Run with each set of
// faces and at 96 and 192 dpi, as the test registrations choose; the faces
// the windows were designed with too, though the fit leaves them alone.

#include <QApplication>
#include <QLabel>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <clocale>
#include <memory>
#include <vector>

#include "engine/drill_texts.h"
#include "engine/verse_table.h"
#include "ui/bekira.h"
#include "ui/drill_window_design.h"
#include "ui/look/japanese_fonts.h"
#include "ui/look/table_widths.h"

class TableWidthsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        InstallJapaneseFontSubstitutes();
        window_ = std::make_unique<BEKIRA>();
        verses_.LoadVerses();
        qInfo("faces: %s, locale %s", qPrintable(qEnvironmentVariable("JAPANESE_FACES", QStringLiteral("ipa"))),
            std::setlocale(LC_CTYPE, nullptr));
    }

    void widthsAreShapings_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("stretch");
        for (const char* box : {"Text1", "Text3"}) {
            for (int stretch = 70; stretch <= 100; ++stretch) {
                QTest::addRow("%s at %d%%", box, stretch) << QString::fromLatin1(box) << stretch;
            }
        }
    }
    // The widest width, which the fit uses, and every text's width that the
    // tables settle, are shaping's.
    void widthsAreShapings()
    {
        QFETCH(QString, box);
        QFETCH(int, stretch);
        auto* line = window_->findChild<QLineEdit*>(box);
        QVERIFY(line != nullptr);
        const QStringList texts = TextsOf(box);
        QFont font = line->font();
        font.setStretch(QFont::AnyStretch);
        const std::unique_ptr<TableWidths> tables = TableWidths::For(font, texts, *line);
        QVERIFY2(tables != nullptr, qPrintable(QStringLiteral("%1's widths are not worked out from the tables of %2")
                                                   .arg(box, font.family())));
        font.setStretch(stretch);
        const QFontMetricsF metrics(font, line);
        const std::vector<qreal> widths = tables->Widths(font, *line);
        QCOMPARE(qsizetype(widths.size()), texts.size());
        qreal shaped = 0;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const qreal width = metrics.horizontalAdvance(texts.at(i));
            shaped = std::max(shaped, width);
            // Both are whole numbers of 1/64 pixel.
            QVERIFY2(qRound(widths.at(std::size_t(i)) * 64) == qRound(width * 64),
                qPrintable(QStringLiteral("%1: %2 px from the tables, %3 px shaped")
                               .arg(texts.at(i))
                               .arg(widths.at(std::size_t(i)))
                               .arg(width)));
        }
        QCOMPARE(qRound(tables->Widest(font, *line) * 64), qRound(shaped * 64));
    }

    // A caption drawn narrower to stand on one line is measured so too.
    void captionWidthIsShapings_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("stretch");
        for (const ControlDesign& design : kDrillWindowControls) {
            if (design.kind != ControlKind::Label || *design.caption == '\0') {
                continue;
            }
            for (int stretch = 80; stretch <= 100; ++stretch) {
                QTest::addRow("%s at %d%%", design.name, stretch) << QString::fromLatin1(design.name) << stretch;
            }
        }
    }
    void captionWidthIsShapings()
    {
        QFETCH(QString, label);
        QFETCH(int, stretch);
        auto* caption = window_->findChild<QLabel*>(label);
        QVERIFY(caption != nullptr);
        QFont font = caption->font();
        const std::unique_ptr<TableWidths> tables = TableWidths::For(font, {caption->text()}, *caption);
        // Bold captions too, where the engine makes the bold face up from a
        // regular one (VL Gothic, Takao).
        QVERIFY2(tables != nullptr, qPrintable(label + QLatin1String("'s width is not worked out from the tables")));
        font.setStretch(stretch);
        QCOMPARE(qRound(tables->Widest(font, *caption) * 64),
            qRound(QFontMetricsF(font, caption).horizontalAdvance(caption->text()) * 64));
    }

private:
    // Every text a box can show: each upper verse in the question box, each
    // slot's prefix with each lower verse in a choice box.
    QStringList TextsOf(const QString& box) const
    {
        QStringList texts;
        for (int poem = 1; poem <= kPoemCount; ++poem) {
            if (box == QLatin1String("Text1")) {
                texts << QString::fromStdString(verses_.UpperVerses.at(poem));
                continue;
            }
            for (int slot = 1; slot <= kSlotCount; ++slot) {
                texts << QString::fromStdString(std::string(ChoicePrefix.at(slot)))
                        + QString::fromStdString(verses_.LowerVerses.at(poem));
            }
        }
        return texts;
    }

    std::unique_ptr<BEKIRA> window_;
    VerseTable verses_;
};

QTEST_MAIN(TableWidthsTest)
#include "table_widths_test.moc"
