// Every question and every choice the drill can show fits its box whole, the
// trailing blanks included: the question box with each upper verse, and each
// choice box with its slot's prefix and each lower verse. Run at the screen's
// dpi, which the test registrations set to 96, 144 and 192, and with each
// Japanese face the registrations install through a fontconfig file of their own.
//
// A line edit scrolls its text once the caret at its end would pass the right
// edge of the space the box gives the text. That edge is measured from the box
// itself: with a text far too long and the caret at its end, the box scrolls
// the caret to the edge. A text fits when its caret at the end stands left of
// that edge; the last glyph then keeps clear of the frame by the line edit's
// own inner margin.

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <limits>
#include <map>
#include <memory>

#include "tests/widgets/drill_window_probe.h"
#include "ui/look/japanese_fonts.h"

namespace {

// Where the caret stands, in box pixels, with the text painted as the box
// shows it while the caret is at the text's end.
int CaretAtEnd(QLineEdit& box, const QString& text)
{
    box.setText(text);
    box.setCursorPosition(int(text.size()));
    box.grab(); // the box places its text when it paints
    return box.inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
}

// Columns of plain back colour between the right-most ink of the text and the
// frame, in device pixels, as the box draws itself; -1 if it draws no text.
int ClearColumnsBeforeTheFrame(QLineEdit& box)
{
    const QImage image = box.grab().toImage();
    const QRgb base = box.palette().color(QPalette::Base).rgb();
    const auto clear = [&](int x) {
        for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y) {
            if (image.pixel(x, y) != base) {
                return false;
            }
        }
        return true;
    };
    int x = image.width() - 1;
    while (x >= 0 && !clear(x)) {
        --x; // the frame
    }
    int columns = 0;
    while (x >= 0 && clear(x)) {
        --x;
        ++columns;
    }
    return x >= 0 ? columns : -1;
}

// The text with the least room to spare in a box, and the fewest clear
// columns any text left before its frame.
struct Narrowest {
    int margin = std::numeric_limits<int>::max();
    QString row;
    int width = 0;
    int clearColumns = std::numeric_limits<int>::max();
};

} // namespace

class VersesShownWholeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        InstallJapaneseFontSubstitutes();
        window_ = std::make_unique<BEKIRA>();
        probe_ = std::make_unique<DrillWindowProbe>(*window_);
        verses_.LoadVerses();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        const QScreen* screen = window_->screen();
        qInfo("screen: %g dpi logical, device pixel ratio %g", screen->logicalDotsPerInch(),
            screen->devicePixelRatio());
        // The dpi the test registration asks for is the one the window is drawn at.
        const int wanted = qEnvironmentVariableIsSet("QT_FONT_DPI") ? qEnvironmentVariableIntValue("QT_FONT_DPI") : 96;
        QCOMPARE(qRound(screen->logicalDotsPerInch() * screen->devicePixelRatio()), wanted);
    }

    void cleanupTestCase()
    {
        for (const auto& [box, narrowest] : narrowest_) {
            qInfo("%s: widest text %d px, %d px to spare (%s); at least %d device pixels clear before the frame",
                qPrintable(box), narrowest.width, narrowest.margin, qPrintable(narrowest.row),
                narrowest.clearColumns);
        }
        probe_.reset();
        window_.reset();
    }

    // Each row: the box, the text the window writes into it.
    void textFitsItsBox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("slot"); // 0 for the question box
        QTest::addColumn<QString>("text");
        for (int poem = 1; poem <= kPoemCount; ++poem) {
            QTest::addRow("question, poem %d", poem)
                << "Text1" << 0 << QString::fromStdString(verses_.UpperVerses.at(poem));
        }
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            const QString prefix = QString::fromStdString(std::string(ChoicePrefix.at(slot)));
            for (int poem = 1; poem <= kPoemCount; ++poem) {
                QTest::addRow("slot %d, lower verse of poem %d", slot, poem)
                    << QString::fromLatin1(kChoiceBoxNames.at(slot)) << slot
                    << prefix + QString::fromStdString(verses_.LowerVerses.at(poem));
            }
        }
    }
    void textFitsItsBox()
    {
        QFETCH(QString, box);
        QFETCH(int, slot);
        QFETCH(QString, text);
        auto& line = probe_->Find<QLineEdit>(box.toLatin1());
        const Space space = SpaceOf(line);

        // The text as the window writes it, then the caret moved to its end.
        if (slot == 0) {
            window_->SetQuestionText(text.toStdString());
        } else {
            window_->SetChoiceText(slot, text.toStdString());
        }
        QCOMPARE(line.text(), text);
        const int clearColumns = ClearColumnsBeforeTheFrame(line);
        const int end = CaretAtEnd(line, text);
        // For the record, also where the text would end: its width as the box lays it out.
        const int width = qRound(QFontMetricsF(line.font(), &line).horizontalAdvance(text));
        const int margin = space.edge - space.start - width;

        Narrowest& narrowest = narrowest_[box];
        if (margin < narrowest.margin) {
            narrowest.margin = margin;
            narrowest.row = QString::fromUtf8(QTest::currentDataTag());
            narrowest.width = width;
        }
        narrowest.clearColumns = std::min(narrowest.clearColumns, clearColumns);

        QVERIFY2(end < space.edge,
            qPrintable(QStringLiteral("\"%1\" (%2 px) does not fit the %3 px that %4 gives its text")
                           .arg(text)
                           .arg(width)
                           .arg(space.edge - space.start - 1)
                           .arg(box)));
        QVERIFY2(clearColumns >= 1,
            qPrintable(QStringLiteral("the last glyph of \"%1\" touches the frame of %2").arg(text, box)));
        // The text, blanks included, ends at least 2 px inside the box.
        QVERIFY2(line.width() - end >= 2,
            qPrintable(QStringLiteral("\"%1\" ends %2 px from the right edge of %3")
                           .arg(text)
                           .arg(line.width() - end)
                           .arg(box)));
    }

    // Through a run of the drill as a user clicks it, no box ever scrolls its
    // text sideways: the first character, the slot's number, stays in view
    // after a click at the far right of any box, after the reveal that the
    // third wrong click brings, and after the next button.
    void noBoxScrollsItsTextSideways()
    {
        auto& next = probe_->Find<QPushButton>("Command1");
        window_->SetChoiceText(1, ""); // the previous test's texts go with the next question
        QTest::mouseClick(&next, Qt::LeftButton);
        for (int question = 0; question < 100; ++question) {
            for (int slot = 1; slot <= kSlotCount; ++slot) {
                QLineEdit& box = probe_->Choice(slot);
                if (box.isEnabled()) {
                    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 2, box.height() / 2));
                }
                for (int each = 1; each <= kSlotCount; ++each) {
                    VerifyNotScrolled(probe_->Choice(each));
                }
                VerifyNotScrolled(probe_->Find<QLineEdit>("Text1"));
            }
            QTest::mouseClick(&next, Qt::LeftButton);
            for (int slot = 1; slot <= kSlotCount; ++slot) {
                VerifyNotScrolled(probe_->Choice(slot));
            }
        }
    }

private:
    // The caret stands where the text up to it ends, counted from the start of
    // the text space: the box shows its text from the first character.
    void VerifyNotScrolled(QLineEdit& box)
    {
        const Space space = SpaceOf(box);
        box.grab(); // the box places its text when it paints
        const int caret = box.inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
        const int unscrolled = space.start
            + qRound(QFontMetricsF(box.font(), &box).horizontalAdvance(box.text().left(box.cursorPosition())));
        QVERIFY2(qAbs(caret - unscrolled) <= 1,
            qPrintable(QStringLiteral("%1 shows \"%2\" scrolled by %3 px")
                           .arg(box.objectName(), box.text())
                           .arg(unscrolled - caret)));
    }

    // Where the caret stands at the start of the text, and at the right edge
    // of the space the box gives its text.
    struct Space {
        int start;
        int edge;
    };
    Space SpaceOf(QLineEdit& box)
    {
        auto found = spaces_.find(box.objectName());
        if (found == spaces_.end()) {
            const QString shown = box.text();
            const int caret = box.cursorPosition();
            const QString tooLong(200, QChar(0x3042));
            found = spaces_.emplace(box.objectName(), Space{CaretAtEnd(box, QString()), CaretAtEnd(box, tooLong)})
                        .first;
            box.setText(shown);
            box.setCursorPosition(caret);
        }
        return found->second;
    }

    std::unique_ptr<BEKIRA> window_;
    std::unique_ptr<DrillWindowProbe> probe_;
    VerseTable verses_;
    std::map<QString, Space> spaces_;
    std::map<QString, Narrowest> narrowest_;
};

QTEST_MAIN(VersesShownWholeTest)
#include "verses_shown_whole_test.moc"
