#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "ui/japanese_fonts.h"
#include "tests/widgets/drill_window_probe.h"
#include "runtime/contrast_ratio.h"
#include "ui/rgb_colour.h"

namespace {

// A colour scheme as a desktop hands it to the program.
QPalette Scheme(QRgb windowText, QRgb window, QRgb base, QRgb button)
{
    QPalette palette{QColor(button), QColor(window)};
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, QColor(windowText));
    }
    palette.setColor(QPalette::Base, QColor(base));
    return palette;
}
// qt6ct's "darker" scheme, and a high-contrast one as desktops ship it.
QPalette Darker()
{
    return Scheme(0xFFFFFF, 0x222020, 0x3D3D3D, 0x424245);
}
QPalette HighContrast()
{
    return Scheme(0xFFFF00, 0x000000, 0x000000, 0x000000);
}
// A light scheme whose texts are navy: readable on every back colour.
QPalette Navy()
{
    return Scheme(0x202060, 0xF4F4FF, 0xFFFFFF, 0xE8E8F0);
}

// Texts that the window draws in a colour of the scheme on a fixed back colour.
struct TextOnFixedBack {
    const char* control;
    QPalette::ColorRole text;
    QPalette::ColorRole back;
};
constexpr TextOnFixedBack kTextsOnFixedBacks[] = {
    {"Label2", QPalette::WindowText, QPalette::Window},
    {"Label3", QPalette::WindowText, QPalette::Window},
    {"Label8", QPalette::WindowText, QPalette::Window},
    {"Text3", QPalette::Text, QPalette::Base},
    {"Text12", QPalette::Text, QPalette::Base},
};

// The colour the scheme gives a role, unless it would not read on back.
QColor Expected(const QPalette& scheme, QPalette::ColorRole role, const QColor& back)
{
    const QColor colour = scheme.color(role);
    return ContrastRatio(ToRgb(colour), ToRgb(back)) >= kReadableContrast ? colour : QColor(Qt::black);
}

// The strongest contrast any pixel of the control's picture has with its back
// colour: that of the ink of its text.
double InkContrast(QWidget& control, const QColor& back)
{
    const QImage image = control.grab().toImage();
    double best = 1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            best = std::max(best, ContrastRatio(ToRgb(image.pixelColor(x, y)), ToRgb(back)));
        }
    }
    return best;
}

} // namespace

class ColourSchemeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        InstallJapaneseFontSubstitutes();
        usual_ = QApplication::palette();
    }

    void cleanup()
    {
        probe_.reset();
        window_.reset();
        QApplication::setPalette(usual_);
    }

    // Texts on fixed back colours read under every scheme; in the usual light
    // scheme, and wherever the scheme's colour reads, they keep that colour.
    // Controls wholly in the scheme's colours take them as they are.
    void textsReadUnderEveryScheme_data()
    {
        QTest::addColumn<QPalette>("scheme");
        QTest::newRow("usual light") << QPalette();
        QTest::newRow("qt6ct darker") << Darker();
        QTest::newRow("high contrast") << HighContrast();
        QTest::newRow("navy texts") << Navy();
    }
    void textsReadUnderEveryScheme()
    {
        QFETCH(QPalette, scheme);
        if (scheme.resolveMask() != 0) {
            QApplication::setPalette(scheme);
        }
        scheme = QApplication::palette();
        OpenWindow();
        CheckTextsOnFixedBacks(scheme);
        CheckSchemeControls(scheme);
        for (const char* name : {"Label2", "Label3", "Text3"}) {
            QWidget& control = probe_->Find(name);
            const QColor back = control.palette().color(control.backgroundRole());
            QVERIFY2(InkContrast(control, back) >= kReadableContrast, name);
        }
    }

    // The desktop switches schemes while the drill runs: every colour of the
    // scheme follows, while what the drill wrote stays as written.
    void followsASchemeChangeWhileRunning()
    {
        OpenWindow();
        const DrillWindowProbe& p = *probe_;
        const int clicked = p.WrongSlot();
        p.ClickChoice(clicked);
        const QColor clickedColour = p.TextColour(clicked);
        const QColor feedbackText = p.Fore("Label8");
        const QColor feedbackBack = p.Back("Label8");

        for (const QPalette& scheme : {Navy(), Darker(), HighContrast(), usual_}) {
            QApplication::setPalette(scheme);
            QCoreApplication::processEvents(); // windows hear of a new scheme through the event loop
            QCOMPARE(p.TextColour(clicked), clickedColour);
            QCOMPARE(p.Fore("Label8"), feedbackText);
            QCOMPARE(p.Back("Label8"), feedbackBack);
            for (const TextOnFixedBack& text : kTextsOnFixedBacks) {
                QWidget& control = p.Find(text.control);
                if (&control != &p.Choice(clicked) && &control != &p.Find("Label8")) {
                    const QColor back = control.palette().color(text.back);
                    QVERIFY2(control.palette().color(text.text) == Expected(scheme, text.text, back), text.control);
                }
            }
            CheckSchemeControls(scheme);
        }
    }

    // A back colour the drill writes is the one a text of the scheme must
    // read on: the feedback line's text, still the scheme's, on light cyan.
    void textOfTheSchemeReadsOnABackTheDrillWrote()
    {
        QApplication::setPalette(HighContrast());
        OpenWindow();
        auto& feedback = probe_->Find<QLabel>("Label8");
        QCOMPARE(feedback.palette().color(QPalette::WindowText), QColor(Qt::black)); // yellow on white would not read
        window_->SetFeedbackBackColor(Rgb{0x00, 0x00, 0x80});
        QCOMPARE(feedback.palette().color(QPalette::WindowText), QColor(0xFFFF00)); // yellow reads on navy
    }

private:
    void OpenWindow()
    {
        window_ = std::make_unique<BEKIRA>();
        probe_ = std::make_unique<DrillWindowProbe>(*window_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void CheckTextsOnFixedBacks(const QPalette& scheme) const
    {
        for (const TextOnFixedBack& text : kTextsOnFixedBacks) {
            const QPalette palette = probe_->Find(text.control).palette();
            const QColor back = palette.color(text.back);
            for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                const QColor colour = palette.color(group, text.text);
                QVERIFY2(ContrastRatio(ToRgb(colour), ToRgb(back)) >= kReadableContrast, text.control);
                QCOMPARE(colour, Expected(scheme, text.text, back));
            }
        }
    }

    void CheckSchemeControls(const QPalette& scheme) const
    {
        const QPalette question = probe_->Find("Text1").palette();
        QCOMPARE(question.color(QPalette::Base), scheme.color(QPalette::Base));
        QCOMPARE(question.color(QPalette::Text), scheme.color(QPalette::Text));
        for (const char* name : {"Command1", "Command2"}) {
            const QPalette button = probe_->Find(name).palette();
            QCOMPARE(button.color(QPalette::Button), scheme.color(QPalette::Button));
            QCOMPARE(button.color(QPalette::ButtonText), scheme.color(QPalette::ButtonText));
        }
    }

    QPalette usual_;
    std::unique_ptr<BEKIRA> window_;
    std::unique_ptr<DrillWindowProbe> probe_;
};

QTEST_MAIN(ColourSchemeTest)
#include "colour_scheme_test.moc"
