#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <vector>

#include "tests/widgets/drill_window_probe.h"
#include "ui/accessibility/accessible_drill_speech.h"
#include "ui/explanation_window_design.h"
#include "ui/hsetsumei.h"
#include "ui/look/japanese_fonts.h"

class ScreenReaderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        InstallJapaneseFontSubstitutes();
    }

    void init()
    {
        window_ = std::make_unique<BEKIRA>();
        probe_ = std::make_unique<DrillWindowProbe>(*window_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QCoreApplication::processEvents();
        said_ = std::make_unique<QSignalSpy>(window_->findChild<AccessibleDrillSpeech*>(), &AccessibleDrillSpeech::said);
    }

    // The texts handed to the screen reader since the last call.
    QStringList Said()
    {
        QCoreApplication::processEvents();
        QStringList texts;
        for (const QList<QVariant>& call : *said_) {
            texts.append(call.at(0).toString());
        }
        said_->clear();
        return texts;
    }

    void cleanup()
    {
        said_.reset();
        probe_.reset();
        window_.reset();
    }

    // Every judged click is said once, with both counts, by a notice. A right
    // answer and the reveal still move the focus to 次へ as the locked boxes
    // let it go, and 次へ does not say the judgement a second time.
    void judgementIsSaidOnceWithBothCounts_data()
    {
        QTest::addColumn<int>("misses");
        QTest::addColumn<bool>("thenRight");
        QTest::addColumn<QString>("notice");
        QTest::newRow("first miss") << 1 << false << "間違いです。正解 0、間違い 0";
        QTest::newRow("second miss") << 2 << false << "間違いです。正解 0、間違い 0";
        QTest::newRow("reveal") << 3 << false << "正解は%1番です。正解 0、間違い 1";
        QTest::newRow("right answer") << 0 << true << "正解です。正解 1、間違い 0";
        QTest::newRow("right after a miss") << 1 << true << "正解です。正解 1、間違い 0";
    }
    void judgementIsSaidOnceWithBothCounts()
    {
        QFETCH(int, misses);
        QFETCH(bool, thenRight);
        QFETCH(QString, notice);
        const DrillWindowProbe& p = *probe_;
        const int right = p.RightSlot();
        for (int miss = thenRight ? 0 : 1; miss < misses; ++miss) {
            p.ClickChoice(p.WrongSlot());
        }
        Said();
        QSignalSpy focusMoves(qApp, &QApplication::focusChanged);
        const int clicked = thenRight ? right : p.WrongSlot();
        p.ClickChoice(clicked);

        QCOMPARE(Said(), QStringList{notice.contains(QLatin1String("%1")) ? notice.arg(right, 2) : notice});
        const bool locked = thenRight || misses == 3;
        QCOMPARE(QApplication::focusWidget() == &p.Find("Command1"), locked);
        // Straight from the clicked box to 次へ, not through the boxes between:
        // a burst of focus events makes Orca drop the notice that follows.
        for (const QList<QVariant>& move : focusMoves) {
            const auto* now = move.at(1).value<QWidget*>();
            QVERIFY2(now == &p.Choice(clicked) || now == &p.Find("Command1"), qPrintable(now->objectName()));
        }
        QCOMPARE(p.Find("Command1").accessibleDescription(), QString());
    }

    // After 次へ, which keeps the focus, a notice reads the new upper verse
    // whole, blanks and all.
    void nextSaysTheNewUpperVerse()
    {
        const DrillWindowProbe& p = *probe_;
        p.ClickNext();
        QCOMPARE(Said(), QStringList{p.Question()});
        // Where the question box has the focus, it reads its new verse itself.
        p.Find("Text1").setFocus();
        QTest::keyClick(&p.Find("Command1"), Qt::Key_Space);
        QCOMPARE(Said(), QStringList());
    }

    void countsAreNamedAndLabelledByTheirHeadings()
    {
        const DrillWindowProbe& p = *probe_;
        for (int miss = 0; miss < 3; ++miss) {
            p.ClickChoice(p.WrongSlot());
        }
        const std::vector<std::tuple<const char*, const char*, QString>> counts{
            {"Label4", "Label6", QStringLiteral("正解 0")}, {"Label5", "Label7", QStringLiteral("間違い 1")}};
        for (const auto& [heading, count, name] : counts) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&p.Find(count));
            QCOMPARE(iface->text(QAccessible::Name), name);
            bool labelled = false;
            for (const auto& [other, relation] : iface->relations(QAccessible::Label)) {
                labelled = labelled || other->object() == &p.Find(heading);
            }
            QVERIFY2(labelled, count);
        }
    }

    void explanationWindowIsDescribedByItsTexts()
    {
        hsetsumei window;
        QStringList texts;
        for (const ControlDesign& design : kExplanationWindowControls) {
            if (design.kind == ControlKind::Label) {
                texts.append(QString::fromUtf8(design.caption));
            }
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(&window)->text(QAccessible::Description),
            texts.join(QLatin1Char(' ')));
    }

    // A box's text reaches the screen reader whole. The attribute runs that a
    // reader splits a line at cover every character, the last one included,
    // and every search for a character, word, sentence or line ends.
    void versesReachTheScreenReaderWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no trailing blanks") << QStringLiteral("１－ながながし夜を　ひとりかも寝む");
        QTest::newRow("trailing blanks") << QStringLiteral("１－わが衣手は　露にぬれつつ      ");
        QTest::newRow("latin words and a sentence") << QStringLiteral("Autumn field. The hut");
    }
    void versesReachTheScreenReaderWhole()
    {
        QFETCH(QString, text);
        QLineEdit& box = probe_->Choice(1);
        box.setText(text);
        QAccessibleTextInterface* reader = QAccessible::queryAccessibleInterface(&box)->textInterface();
        const int count = int(text.size());
        QCOMPARE(reader->characterCount(), count);
        QCOMPARE(reader->text(0, count), text);

        for (int offset = 0; offset < count; ++offset) {
            int start = -1;
            int end = -1;
            reader->attributes(offset, &start, &end);
            QVERIFY2(start <= offset && offset < end && end <= count, qPrintable(QString::number(offset)));
            for (const auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                     QAccessible::SentenceBoundary, QAccessible::LineBoundary}) {
                const QString unit = reader->textAtOffset(offset, boundary, &start, &end);
                QVERIFY2(start <= offset && offset < end && unit == text.mid(start, end - start),
                    qPrintable(QStringLiteral("%1 at %2").arg(boundary).arg(offset)));
            }
        }
        for (const int caret : {0, count / 2, count}) {
            int start = -1;
            int end = -1;
            QCOMPARE(reader->textAtOffset(caret, QAccessible::LineBoundary, &start, &end), text);
        }
        // Word after word, the units tile the text to its last character.
        for (const auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary}) {
            int start = -1;
            int end = -1;
            QString joined = reader->textAtOffset(0, boundary, &start, &end);
            while (end < count) {
                const int previousEnd = end;
                joined += reader->textAfterOffset(start, boundary, &start, &end);
                QVERIFY(start == previousEnd && end > start);
            }
            QCOMPARE(joined, text);
            QCOMPARE(reader->textBeforeOffset(count, boundary, &start, &end), text.mid(start));
            QCOMPARE(end, count);
        }
    }

private:
    std::unique_ptr<BEKIRA> window_;
    std::unique_ptr<DrillWindowProbe> probe_;
    std::unique_ptr<QSignalSpy> said_;
};

QTEST_MAIN(ScreenReaderTest)
#include "screen_reader_test.moc"
