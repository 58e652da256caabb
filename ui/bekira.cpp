#include "ui/bekira.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include "runtime/modal.h"
#include "runtime/program.h"
#include "ui/choice_box.h"
#include "ui/control_factory.h"
#include "ui/drill_window_design.h"
#include "ui/hsetsumei.h"
#include "ui/japanese_fonts.h"
#include "ui/palette_roles.h"
#include "ui/pictures.h"
#include "ui/rgb_colour.h"
#include "ui/text_fit.h"

namespace {

// The box of slot n is named Text(n + 2).
QString ChoiceBoxName(int slot)
{
    return QStringLiteral("Text%1").arg(slot + 2);
}

} // namespace

BEKIRA::BEKIRA()
{
    setObjectName(QStringLiteral("BEKIRA"));
    setWindowTitle(QString::fromUtf8(kDrillWindow.caption));
    setWindowIcon(WindowPicture());
    BuildMenuBar();
    BuildClientArea();
    Form_Load();
    text1_->setFocus();
}

void BEKIRA::BuildMenuBar()
{
    using Handler = void (BEKIRA::*)();
    static constexpr std::array<Handler, kDrillWindowMenus.size()> kHandlers{
        &BEKIRA::bekirasetsu_Click, &BEKIRA::IDMexit_Click};
    for (std::size_t i = 0; i < kDrillWindowMenus.size(); ++i) {
        const MenuDesign& design = kDrillWindowMenus.at(i);
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(design.menuCaption));
        menu->setObjectName(QString::fromLatin1(design.menuName));
        QAction* item = menu->addAction(QString::fromUtf8(design.itemCaption));
        item->setObjectName(QString::fromLatin1(design.itemName));
        connect(item, &QAction::triggered, this, kHandlers.at(i));
    }
}

void BEKIRA::BuildClientArea()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    PaintClientArea(*client, kDrillWindow);
    setCentralWidget(client);

    const TwipsScale scale = TwipsScale::ForScreen(screen());
    CreateControls(kDrillWindowControls, *client, scale);

    text1_ = client->findChild<QLineEdit*>(QStringLiteral("Text1"));
    rightCount_ = client->findChild<QLabel*>(QStringLiteral("Label6"));
    wrongCount_ = client->findChild<QLabel*>(QStringLiteral("Label7"));
    feedback_ = client->findChild<QLabel*>(QStringLiteral("Label8"));

    using Handler = void (BEKIRA::*)();
    static constexpr std::array<Handler, kSlotEntries> kChoiceClicks{nullptr, &BEKIRA::Text3_Click,
        &BEKIRA::Text4_Click, &BEKIRA::Text5_Click, &BEKIRA::Text6_Click, &BEKIRA::Text7_Click, &BEKIRA::Text8_Click,
        &BEKIRA::Text9_Click, &BEKIRA::Text10_Click, &BEKIRA::Text11_Click, &BEKIRA::Text12_Click};
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        auto* box = client->findChild<ChoiceBox*>(ChoiceBoxName(slot));
        choiceBoxes_.at(slot) = box;
        connect(box, &ChoiceBox::clicked, this, kChoiceClicks.at(slot));
    }
    FitTextsToBoxes();
    connect(client->findChild<QPushButton*>(QStringLiteral("Command1")), &QPushButton::clicked, this,
        &BEKIRA::Command1_Click);
    connect(client->findChild<QPushButton*>(QStringLiteral("Command2")), &QPushButton::clicked, this,
        &BEKIRA::Command2_Click);

    // The client area has its designed size; a larger window shows more back colour.
    const QSize clientSize = scale.Size(kDrillWindow.clientWidth, kDrillWindow.clientHeight);
    resize(clientSize.width(), clientSize.height() + menuBar()->sizeHint().height());
}

void BEKIRA::FitTextsToBoxes()
{
    // All ten choice boxes share one font and one width.
    QLineEdit& anyChoiceBox = ChoiceBoxOf(1);
    if (DrawnInDesignedFace(text1_->font()) && DrawnInDesignedFace(anyChoiceBox.font())) {
        return;
    }
    VerseTable verses;
    verses.LoadVerses();
    QStringList questions;
    QStringList lowerVerses;
    for (int poem = 1; poem <= kPoemCount; ++poem) {
        questions << QString::fromStdString(verses.UpperVerses.at(poem));
        lowerVerses << QString::fromStdString(verses.LowerVerses.at(poem));
    }
    text1_->setFont(FittedToBox(text1_->font(), questions, *text1_));

    // The widest prefix with each lower verse: none of the faces kerns a
    // prefix against a verse.
    const QFontMetricsF metrics(anyChoiceBox.font(), &anyChoiceBox);
    QString widestPrefix;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const QString prefix = QString::fromStdString(std::string(ChoicePrefix.at(slot)));
        if (metrics.horizontalAdvance(prefix) > metrics.horizontalAdvance(widestPrefix)) {
            widestPrefix = prefix;
        }
    }
    QStringList choices;
    for (const QString& verse : lowerVerses) {
        choices << widestPrefix + verse;
    }
    const QFont choiceFont = FittedToBox(anyChoiceBox.font(), choices, anyChoiceBox);
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        ChoiceBoxOf(slot).setFont(choiceFont);
    }
}

QLineEdit& BEKIRA::ChoiceBoxOf(int slot) const
{
    return *choiceBoxes_.at(slot);
}

// --- The view: each field is one property of one control. ---

void BEKIRA::SetQuestionText(const std::string& text)
{
    text1_->setText(QString::fromStdString(text));
    text1_->setCursorPosition(0); // show the verse from its start
}

void BEKIRA::SetChoiceText(int slot, const std::string& text)
{
    ChoiceBoxOf(slot).setText(QString::fromStdString(text));
    ChoiceBoxOf(slot).setCursorPosition(0);
}

void BEKIRA::SetChoiceTextColor(int slot, Rgb color)
{
    SetRoleColour(ChoiceBoxOf(slot), QPalette::Text, ToQColor(color));
}

void BEKIRA::SetChoiceEnabled(int slot, bool enabled)
{
    ChoiceBoxOf(slot).setEnabled(enabled);
}

void BEKIRA::SetFeedbackCaption(const std::string& caption)
{
    feedback_->setText(QString::fromStdString(caption));
}

std::string BEKIRA::FeedbackCaption() const
{
    return feedback_->text().toStdString();
}

void BEKIRA::SetFeedbackBackColor(Rgb color)
{
    SetRoleColour(*feedback_, QPalette::Window, ToQColor(color));
}

void BEKIRA::SetFeedbackTextColor(Rgb color)
{
    SetRoleColour(*feedback_, QPalette::WindowText, ToQColor(color));
}

void BEKIRA::SetRightCountCaption(const std::string& caption)
{
    rightCount_->setText(QString::fromStdString(caption));
}

void BEKIRA::SetWrongCountCaption(const std::string& caption)
{
    wrongCount_->setText(QString::fromStdString(caption));
}

// --- Events ---

void BEKIRA::Form_Load()
{
    engine_.StartSequence();
}

void BEKIRA::Command1_Click()
{
    engine_.NextQuestion();
}

void BEKIRA::Command2_Click()
{
    EndProgram();
}

void BEKIRA::Text3_Click()
{
    engine_.ChoiceClick(1);
}
void BEKIRA::Text4_Click()
{
    engine_.ChoiceClick(2);
}
void BEKIRA::Text5_Click()
{
    engine_.ChoiceClick(3);
}
void BEKIRA::Text6_Click()
{
    engine_.ChoiceClick(4);
}
void BEKIRA::Text7_Click()
{
    engine_.ChoiceClick(5);
}
void BEKIRA::Text8_Click()
{
    engine_.ChoiceClick(6);
}
void BEKIRA::Text9_Click()
{
    engine_.ChoiceClick(7);
}
void BEKIRA::Text10_Click()
{
    engine_.ChoiceClick(8);
}
void BEKIRA::Text11_Click()
{
    engine_.ChoiceClick(9);
}
void BEKIRA::Text12_Click()
{
    engine_.ChoiceClick(10);
}

void BEKIRA::bekirasetsu_Click()
{
    hsetsumei window;
    ShowModal(window);
}

void BEKIRA::IDMexit_Click()
{
    EndProgram();
}
