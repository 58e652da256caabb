// A keyboard user sees which choice box has the focus: moving the focus onto
// a box changes at least as large a share of its edge pixels as Qt's frame
// changes on the question box, all of them to the scheme's highlight colour,
// at least two device pixels wide; the inside of the box, its text and the
// design's colours stay as they were, and boxes without the focus do not
// change at all. Run at the dpi the test registration sets (96 and 192), in a
// light and a dark scheme.

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <memory>

#include "tests/widgets/drill_window_probe.h"
#include "ui/look/japanese_fonts.h"

namespace {

// The edge of a box: its pixels within two device pixels of its border.
constexpr int kEdge = 2;

bool OnEdge(const QImage& image, int x, int y)
{
    return x < kEdge || y < kEdge || x >= image.width() - kEdge || y >= image.height() - kEdge;
}

QImage Picture(QWidget& control)
{
    return control.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The columns, in device pixels, that the caret may cover: it blinks in a box
// with the focus.
std::pair<int, int> CaretColumns(QLineEdit& box)
{
    const QRect caret = box.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const double ratio = box.devicePixelRatioF();
    return {int((caret.left() - 1) * ratio), int((caret.right() + 2) * ratio)};
}

struct Change {
    int edge = 0; // pixels on the edge
    int edgeChanged = 0;
    int edgeHighlighted = 0; // of those changed, how many show the highlight colour
    int insideChanged = 0; // inside the edge, away from the caret
};

Change Compare(const QImage& before, const QImage& after, std::pair<int, int> caret, const QColor& highlight)
{
    Change change;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            const bool changed = before.pixel(x, y) != after.pixel(x, y);
            if (OnEdge(before, x, y)) {
                ++change.edge;
                change.edgeChanged += changed ? 1 : 0;
                change.edgeHighlighted += changed && after.pixelColor(x, y) == highlight ? 1 : 0;
            } else if (changed && (x < caret.first || x > caret.second)) {
                ++change.insideChanged;
            }
        }
    }
    return change;
}

// How many device pixels deep the highlight runs in from the middle of each side.
int NarrowestRing(const QImage& image, const QColor& highlight)
{
    const auto depth = [&](QPoint from, QPoint step) {
        int pixels = 0;
        for (QPoint at = from; image.rect().contains(at) && image.pixelColor(at) == highlight; at += step) {
            ++pixels;
        }
        return pixels;
    };
    const int w = image.width();
    const int h = image.height();
    return std::min({depth({w / 2, 0}, {0, 1}), depth({w / 2, h - 1}, {0, -1}), depth({0, h / 2}, {1, 0}),
        depth({w - 1, h / 2}, {-1, 0})});
}

QPalette Dark()
{
    // qt6ct's "darker" scheme, its highlight included.
    QPalette palette{QColor(0x424245), QColor(0x222020)};
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, Qt::white);
    }
    palette.setColor(QPalette::Base, QColor(0x3D3D3D));
    palette.setColor(QPalette::Highlight, QColor(0x12608A));
    return palette;
}

} // namespace

class ChoiceFocusTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        InstallJapaneseFontSubstitutes();
        usual_ = QApplication::palette();
        verses_.LoadVerses();
    }

    void cleanup()
    {
        probe_.reset();
        window_.reset();
        QApplication::setPalette(usual_);
    }

    void focusShowsOnEveryChoiceBox_data()
    {
        SchemeRows();
    }
    void focusShowsOnEveryChoiceBox()
    {
        QFETCH(bool, dark);
        OpenWindow(dark);
        const DrillWindowProbe& p = *probe_;
        auto& question = p.Find<QLineEdit>("Text1");
        QCOMPARE(QApplication::focusWidget(), &question);

        // Qt's own frame on the question box, with the focus and without.
        const QImage questionFocused = Picture(question);
        std::array<QImage, kSlotEntries> unfocused;
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            unfocused.at(slot) = Picture(p.Choice(slot));
        }
        QTest::keyClick(&question, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &p.Choice(1));
        const Change qtFrame = Compare(Picture(question), questionFocused, {-1, -1}, QColor());
        QVERIFY2(qtFrame.edgeChanged > 0, "Qt's frame shows the focus on the question box");
        const double qtShare = double(qtFrame.edgeChanged) / qtFrame.edge;

        for (int slot = 1; slot <= kSlotCount; ++slot) {
            QLineEdit& box = p.Choice(slot);
            QCOMPARE(QApplication::focusWidget(), &box);
            const QColor highlight = box.palette().color(QPalette::Active, QPalette::Highlight);
            const QImage focused = Picture(box);
            // Tab selects the text, as in any line edit; the inside is compared without it.
            QVERIFY(box.hasSelectedText());
            box.deselect();
            const Change change = Compare(unfocused.at(slot), focused, CaretColumns(box), highlight);
            const Change inside = Compare(unfocused.at(slot), Picture(box), CaretColumns(box), highlight);
            const QString where = QStringLiteral("slot %1").arg(slot);
            qInfo("%s: %d of %d edge pixels change (%.0f %%), Qt's frame on the question box %d of %d (%.0f %%)",
                qPrintable(where), change.edgeChanged, change.edge, 100.0 * change.edgeChanged / change.edge,
                qtFrame.edgeChanged, qtFrame.edge, 100 * qtShare);
            QVERIFY2(double(change.edgeChanged) / change.edge >= qtShare, qPrintable(where));
            QVERIFY2(change.edgeHighlighted == change.edgeChanged, qPrintable(where + ": not all in the highlight"));
            QVERIFY2(NarrowestRing(focused, highlight) >= 2, qPrintable(where + ": narrower than 2 device pixels"));
            QVERIFY2(inside.insideChanged == 0, qPrintable(where + ": the inside changed"));
            for (int other = 1; other <= kSlotCount; ++other) {
                QVERIFY2(other == slot || Picture(p.Choice(other)) == unfocused.at(other),
                    qPrintable(QStringLiteral("slot %1 changed while %2 has the focus").arg(other).arg(slot)));
            }
            QTest::keyClick(&box, Qt::Key_Tab);
        }
    }

    // The ring lies outside the room the box gives its text: with every lower
    // verse behind the widest prefix, the box with the focus shows the text as
    // the box without it does.
    void focusTakesNothingFromTheText_data()
    {
        SchemeRows();
    }
    void focusTakesNothingFromTheText()
    {
        QFETCH(bool, dark);
        OpenWindow(dark);
        const DrillWindowProbe& p = *probe_;
        const int slot = kSlotCount; // "１０－", the widest prefix
        QLineEdit& box = p.Choice(slot);
        const auto pictures = [&] {
            std::vector<QImage> shown;
            for (int poem = 1; poem <= kPoemCount; ++poem) {
                window_->SetChoiceText(slot, std::string(ChoicePrefix.at(slot)) + verses_.LowerVerses.at(poem));
                shown.push_back(Picture(box));
            }
            return shown;
        };
        const std::vector<QImage> unfocused = pictures();
        box.setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), &box);
        const std::vector<QImage> focused = pictures();
        const QColor highlight = box.palette().color(QPalette::Active, QPalette::Highlight);
        for (int poem = 1; poem <= kPoemCount; ++poem) {
            const Change change = Compare(unfocused.at(poem - 1), focused.at(poem - 1), CaretColumns(box), highlight);
            QVERIFY2(change.insideChanged == 0, qPrintable(QStringLiteral("poem %1").arg(poem)));
        }
    }

private:
    static void SchemeRows()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light scheme") << false;
        QTest::newRow("dark scheme") << true;
    }

    void OpenWindow(bool dark)
    {
        if (dark) {
            QApplication::setPalette(Dark());
        }
        window_ = std::make_unique<BEKIRA>();
        probe_ = std::make_unique<DrillWindowProbe>(*window_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    QPalette usual_;
    VerseTable verses_;
    std::unique_ptr<BEKIRA> window_;
    std::unique_ptr<DrillWindowProbe> probe_;
};

QTEST_MAIN(ChoiceFocusTest)
#include "choice_focus_test.moc"
