#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <span>

#include "engine/color.h"
#include "tests/widgets/drill_window_probe.h"
#include "ui/drill_window_design.h"
#include "ui/explanation_window_design.h"
#include "ui/hsetsumei.h"
#include "ui/look/japanese_fonts.h"
#include "ui/look/qt_color.h"

namespace {

// A colour scheme as a desktop hands it to the program; the button text takes
// the window text's colour unless given its own.
QPalette Scheme(QRgb windowText, QRgb window, QRgb base, QRgb button, std::optional<QRgb> buttonText = std::nullopt)
{
    QPalette palette{QColor(button), QColor(window)};
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, QColor(windowText));
    }
    palette.setColor(QPalette::ButtonText, QColor(buttonText.value_or(windowText)));
    palette.setColor(QPalette::Base, QColor(base));
    return palette;
}
// Every role of every state set, as qt6ct loads a scheme from its file.
QPalette EveryRoleSet(const QPalette& scheme)
{
    QPalette full;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colorRole = QPalette::ColorRole(role);
            full.setBrush(group, colorRole, scheme.brush(group, colorRole));
        }
    }
    return full;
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
// A light scheme whose button texts are dark green, apart from the other texts.
QPalette GreenButtonTexts()
{
    return Scheme(0x202060, 0xF4F4FF, 0xFFFFFF, 0xE8E8F0, 0x005000);
}

// Texts that the window draws in a colour of the scheme on a fixed back
// colour: the role of the control's palette and the scheme's role it takes.
struct TextOnFixedBack {
    const char* control;
    QPalette::ColorRole text;
    QPalette::ColorRole scheme;
    QPalette::ColorRole back;
};
constexpr TextOnFixedBack kTextsOnFixedBacks[] = {
    {"Label2", QPalette::WindowText, QPalette::ButtonText, QPalette::Window},
    {"Label3", QPalette::WindowText, QPalette::ButtonText, QPalette::Window},
    {"Label8", QPalette::WindowText, QPalette::ButtonText, QPalette::Window},
    {"Text3", QPalette::Text, QPalette::Text, QPalette::Base},
    {"Text12", QPalette::Text, QPalette::Text, QPalette::Base},
};

// The roles of a control's palette that its design's back and text colours fill.
std::pair<QPalette::ColorRole, QPalette::ColorRole> RolesOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label:
        return {QPalette::Window, QPalette::WindowText};
    case ControlKind::TextBox:
    case ControlKind::ChoiceBox:
        return {QPalette::Base, QPalette::Text};
    case ControlKind::Button:
        break;
    }
    return {QPalette::Button, QPalette::ButtonText};
}

// What the drill wrote, by control and role: it stays whatever the scheme.
using Written = std::map<std::pair<QString, QPalette::ColorRole>, QColor>;

// The colour the scheme gives a role, unless it would not read on back.
QColor Expected(const QPalette& scheme, QPalette::ColorRole role, const QColor& back)
{
    const QColor color = scheme.color(role);
    return ContrastRatio(ToRgb(color), ToRgb(back)) >= kReadableContrast ? color : QColor(Qt::black);
}

// Every control of a window shows the colours its design gives it under the
// scheme, or what the drill wrote; and every text of the scheme reads.
void CheckDesignedColors(
    const QWidget& window, std::span<const ControlDesign> designs, const QPalette& scheme, const Written& written)
{
    for (const ControlDesign& design : designs) {
        const QString name = QString::fromLatin1(design.name);
        const auto* control = window.findChild<QWidget*>(name);
        QVERIFY2(control != nullptr, design.name);
        const auto [backRole, textRole] = RolesOf(design.kind);
        const auto writtenTo = [&](QPalette::ColorRole role) {
            const auto found = written.find({name, role});
            return found != written.end() ? std::optional(found->second) : std::nullopt;
        };
        const QColor back = writtenTo(backRole).value_or(
            design.back.fromSystem ? scheme.color(design.back.systemRole) : QColor(design.back.rgb));
        QColor text = design.text.fromSystem ? scheme.color(design.text.systemRole) : QColor(design.text.rgb);
        const bool textOfTheScheme = design.text.fromSystem && !writtenTo(textRole);
        if (textOfTheScheme && !design.back.fromSystem) {
            text = Expected(scheme, design.text.systemRole, back);
        }
        text = writtenTo(textRole).value_or(text);
        const QPalette palette = control->palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            const QString what = name + (group == QPalette::Active ? " active" : " inactive");
            QVERIFY2(palette.color(group, backRole) == back, qPrintable(what + " back"));
            QVERIFY2(palette.color(group, textRole) == text, qPrintable(what + " text"));
        }
        if (textOfTheScheme) {
            QVERIFY2(ContrastRatio(ToRgb(text), ToRgb(back)) >= kReadableContrast, design.name);
        }
    }
}

// A scheme arriving in each way the program can meet one.
enum class Arrival { ApplicationPalette, OnEveryWidget, Style };

void Arrive(const QPalette& scheme, Arrival arrival)
{
    switch (arrival) {
    case Arrival::ApplicationPalette:
        QApplication::setPalette(scheme);
        break;
    case Arrival::OnEveryWidget: {
        // As qt6ct reloads a scheme: the application's palette, then each
        // widget told of a new theme and given every role of the scheme.
        const QPalette full = EveryRoleSet(scheme);
        QApplication::setPalette(full);
        for (QWidget* widget : QApplication::allWidgets()) {
            QEvent themeChange(QEvent::ThemeChange);
            QApplication::sendEvent(widget, &themeChange);
            widget->setPalette(full);
        }
        break;
    }
    case Arrival::Style:
        // A new style brings its own palette; the scheme comes after it.
        QApplication::setStyle(QStringLiteral("Windows"));
        QApplication::setPalette(scheme);
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(scheme);
        break;
    }
    QCoreApplication::processEvents(); // windows hear of some changes through the event loop
}

// The strongest contrast any pixel of the control's text has with its back
// colour: that of the ink of its text. In a text box, only inside its frame,
// whose line would otherwise stand for the text.
double InkContrast(QWidget& control, const QColor& back)
{
    const int frame = qobject_cast<QLineEdit*>(&control) != nullptr
        ? control.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &control)
        : 0;
    const QImage image = control.grab(control.rect().adjusted(frame, frame, -frame, -frame)).toImage();
    double best = 1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            best = std::max(best, ContrastRatio(ToRgb(image.pixelColor(x, y)), ToRgb(back)));
        }
    }
    return best;
}

} // namespace

Q_DECLARE_METATYPE(Arrival)

class ColorSchemeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        InstallJapaneseFontSubstitutes();
        usual_ = QApplication::palette();
        QCOMPARE(QApplication::style()->name(), QStringLiteral("fusion"));
    }

    void cleanup()
    {
        probe_.reset();
        window_.reset();
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(usual_);
        for (QWidget* widget : QApplication::allWidgets()) {
            widget->setPalette(QPalette()); // no palette of a test left on a widget
        }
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
        QTest::newRow("green button texts") << GreenButtonTexts();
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
        const QColor clickedColor = p.TextColor(clicked);
        const QColor feedbackText = p.Fore("Label8");
        const QColor feedbackBack = p.Back("Label8");

        for (const QPalette& scheme : {Navy(), GreenButtonTexts(), Darker(), HighContrast(), usual_}) {
            QApplication::setPalette(scheme);
            QCoreApplication::processEvents(); // windows hear of a new scheme through the event loop
            QCOMPARE(p.TextColor(clicked), clickedColor);
            QCOMPARE(p.Fore("Label8"), feedbackText);
            QCOMPARE(p.Back("Label8"), feedbackBack);
            for (const TextOnFixedBack& text : kTextsOnFixedBacks) {
                QWidget& control = p.Find(text.control);
                if (&control != &p.Choice(clicked) && &control != &p.Find("Label8")) {
                    const QColor back = control.palette().color(text.back);
                    QVERIFY2(control.palette().color(text.text) == Expected(scheme, text.scheme, back), text.control);
                }
            }
            CheckSchemeControls(scheme);
        }
    }

    // Schemes switched while the drill runs, light to dark, dark to light and
    // the same one again, arriving in every way a palette reaches a program:
    // as the application's palette, on every widget as qt6ct sets it when it
    // reloads, and with a change of style. Each time, every control of both
    // windows shows its designed colours under the new scheme, what the drill
    // wrote stays, and every text of the scheme reads on its back colour.
    void keepsTheDesignThroughEverySchemeSwitch_data()
    {
        QTest::addColumn<Arrival>("arrival");
        const std::pair<const char*, Arrival> arrivals[] = {{"application palette", Arrival::ApplicationPalette},
            {"on every widget", Arrival::OnEveryWidget}, {"style", Arrival::Style}};
        for (const auto& [name, arrival] : arrivals) {
            QTest::newRow(name) << arrival;
        }
    }
    void keepsTheDesignThroughEverySchemeSwitch()
    {
        QFETCH(Arrival, arrival);
        OpenWindow();
        const DrillWindowProbe& p = *probe_;
        const int clicked = p.WrongSlot();
        p.ClickChoice(clicked);
        const QString clickedName = p.Choice(clicked).objectName();
        const Written written{{{clickedName, QPalette::Text}, p.TextColor(clicked)},
            {{QStringLiteral("Label8"), QPalette::Window}, p.Back("Label8")},
            {{QStringLiteral("Label8"), QPalette::WindowText}, p.Fore("Label8")}};
        hsetsumei explanation;
        explanation.show();
        QVERIFY(QTest::qWaitForWindowExposed(&explanation));

        const std::pair<const char*, QPalette> schemes[] = {{"light", usual_}, {"dark", Darker()},
            {"light again", usual_}, {"light once more", usual_}, {"high contrast", HighContrast()},
            {"green button texts", GreenButtonTexts()}, {"back to light", usual_}};
        for (const auto& [name, scheme] : schemes) {
            Arrive(scheme, arrival);
            const QPalette arrived = QApplication::palette();
            CheckDesignedColors(*window_, kDrillWindowControls, arrived, written);
            CheckDesignedColors(explanation, kExplanationWindowControls, arrived, {});
            QVERIFY2(!QTest::currentTestFailed(), name);
            QCOMPARE(window_->centralWidget()->grab().toImage().pixelColor(1, 40), QColor(kDrillWindow.back));
            QCOMPARE(explanation.grab().toImage().pixelColor(1, 1), QColor(kExplanationWindow.back));
            for (const char* label : {"Label2", "Label3", "Text3"}) {
                QWidget& control = p.Find(label);
                QVERIFY2(InkContrast(control, control.palette().color(control.backgroundRole())) >= kReadableContrast,
                    qPrintable(QStringLiteral("%1 under %2").arg(label, name)));
            }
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
                const QColor color = palette.color(group, text.text);
                QVERIFY2(ContrastRatio(ToRgb(color), ToRgb(back)) >= kReadableContrast, text.control);
                QCOMPARE(color, Expected(scheme, text.scheme, back));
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

QTEST_MAIN(ColorSchemeTest)
#include "color_scheme_test.moc"
