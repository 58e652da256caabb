/*
 * Builds the drill window and serves as the engine's view. The constructor lays out the menu bar
 * and the client area's controls from design tables, connects each menu item, choice box and
 * button to a handler, and only then starts the engine. The engine writes the verses, colours,
 * feedback and counts through the DrillView setters, and each event handler passes one engine call
 * or one run-time service on. The window's icon and the choice boxes' hand pointer are set later,
 * once the window has first been exposed.
 */
#include "ui/bekira.h"

#include <QStringList>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QWindow>
#include <utility>

#include "platform/modal.h"
#include "platform/program.h"
#include "ui/accessibility/accessible_counts.h"
#include "ui/accessibility/accessible_drill_speech.h"
#include "ui/accessibility/accessible_verse_box.h"
#include "ui/accessibility/locked_choice_focus.h"
#include "ui/choice_box.h"
#include "ui/drill_window_design.h"
#include "ui/hsetsumei.h"
#include "ui/look/control_colors.h"
#include "ui/look/japanese_fonts.h"
#include "ui/look/pictures.h"
#include "ui/look/qt_color.h"
#include "ui/look/sfnt_reader.h"
#include "ui/look/text_fit.h"

BEKIRA::BEKIRA()
{
    setObjectName(QStringLiteral("BEKIRA"));
    setWindowTitle(QString::fromUtf8(kDrillWindow.caption));
    InstallVerseBoxAccessibility();
    BuildMenuBar();
    BuildClientArea();
    // The engine starts only after BuildClientArea: every DrillView setter it may call reaches
    // controls_, and the question and feedback setters also reach speech_, which stays null until
    // then.
    Form_Load();
    controls_.question->setFocus();
}

// The window's picture and the hand pointer are not needed to draw the first
// frame, and decoding them is a good part of start-up: they follow once the
// window has first been drawn.
void BEKIRA::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // picturesAsked_ keeps the filter from being installed again on later shows. Where the native
    // window does not exist yet, nothing is set and the next show tries again.
    if (!picturesAsked_ && windowHandle() != nullptr) {
        picturesAsked_ = true;
        windowHandle()->installEventFilter(this);
    }
}

bool BEKIRA::eventFilter(QObject* watched, QEvent* event)
{
    // The window draws its frame while it handles its expose event; what is
    // posted here runs after that.
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        // The filter is removed first so that only the first expose queues ShowPictures. The
        // queued call runs once the expose has been handled.
        windowHandle()->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &BEKIRA::ShowPictures, Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

void BEKIRA::ShowPictures()
{
    setWindowIcon(WindowPicture());
    // One pointer for all the boxes that show it: one picture to decode, one cursor on the server.
    const QCursor handPointer = HandPointer();
    // Slots are numbered from 1 to kSlotCount, the same numbering ChoiceBoxOf takes.
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        ChoiceBoxOf(slot).setCursor(handPointer);
    }
}

void BEKIRA::BuildMenuBar()
{
    using Handler = void (BEKIRA::*)();
    // Entry i of this array handles the item made from entry i of kDrillWindowMenus. Sizing the
    // array by that table means a menu added to it fails to compile until a handler is added here
    // too.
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

    // The scale comes from the screen the window is on, and the control geometry and the window
    // size below both use it.
    const TwipsScale scale = TwipsScale::ForScreen(screen());
    controls_ = CreateDrillWindowControls(*client, scale);

    // Each choice box's click goes to the handler named after the box.
    using Handler = void (BEKIRA::*)();
    // Each box's slot is found from its design name by ChoiceSlotOf, the same lookup
    // ChoiceBoxClicked uses, so the click handlers and the box layout cannot drift apart.
    static constexpr std::array<std::pair<const char*, Handler>, kSlotCount> kChoiceClicks{{
        {"Text3", &BEKIRA::Text3_Click}, {"Text4", &BEKIRA::Text4_Click}, {"Text5", &BEKIRA::Text5_Click},
        {"Text6", &BEKIRA::Text6_Click}, {"Text7", &BEKIRA::Text7_Click}, {"Text8", &BEKIRA::Text8_Click},
        {"Text9", &BEKIRA::Text9_Click}, {"Text10", &BEKIRA::Text10_Click}, {"Text11", &BEKIRA::Text11_Click},
        {"Text12", &BEKIRA::Text12_Click}}};
    for (const auto& [box, handler] : kChoiceClicks) {
        connect(&ChoiceBoxOf(ChoiceSlotOf(box)), &ChoiceBox::clicked, this, handler);
    }
    // Fonts are fitted after the controls exist and before speech_ is built, so every box already
    // has its final face when text first reaches it.
    FitTextsToBoxes();
    connect(controls_.next, &QPushButton::clicked, this, &BEKIRA::Command1_Click);
    connect(controls_.end, &QPushButton::clicked, this, &BEKIRA::Command2_Click);
    speech_ = new AccessibleDrillSpeech(
        {*this, *controls_.question, *controls_.feedback, *controls_.rightCount, *controls_.wrongCount});

    // The client area has its designed size; a larger window shows more back colour.
    const QSize clientSize = scale.Size(kDrillWindow.clientWidth, kDrillWindow.clientHeight);
    // The menu bar's height is added so that the area below it keeps the designed client size.
    resize(clientSize.width(), clientSize.height() + menuBar()->sizeHint().height());
}

void BEKIRA::FitTextsToBoxes()
{
    // All ten choice boxes share one font and one width.
    const ChoiceBox& anyChoiceBox = ChoiceBoxOf(1);
    // Where both the question box and the choice boxes already draw in the designed face, fitting
    // is skipped along with the verse loading it would need.
    if (DrawnInDesignedFace(controls_.question->font()) && DrawnInDesignedFace(anyChoiceBox.font())) {
        return;
    }
    const FaceTables tables; // read once for all the boxes
    VerseTable verses;
    verses.LoadVerses();
    QStringList questions;
    QStringList lowerVerses;
    // The verse tables are indexed by poem number, from 1 to kPoemCount.
    for (int poem = 1; poem <= kPoemCount; ++poem) {
        questions << QString::fromStdString(verses.UpperVerses.at(poem));
        lowerVerses << QString::fromStdString(verses.LowerVerses.at(poem));
    }
    // The question box is fitted against every upper verse, so any question it is shown stands
    // whole.
    controls_.question->setFont(FittedToBox(controls_.question->font(), questions, *controls_.question));

    // The widest prefix with each lower verse: none of the faces kerns a
    // prefix against a verse.
    QStringList prefixes;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        prefixes << QString::fromStdString(std::string(ChoicePrefix.at(slot)));
    }
    // WidestOf gives the index of the widest prefix in the choice font. That prefix joined to each
    // lower verse is the widest text any box can show, so one fit covers all ten slots.
    const QString widestPrefix = prefixes.at(WidestOf(anyChoiceBox.font(), prefixes, anyChoiceBox));
    QStringList choices;
    for (const QString& verse : lowerVerses) {
        choices << widestPrefix + verse;
    }
    const QFont choiceFont = FittedToBox(anyChoiceBox.font(), choices, anyChoiceBox);
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        ChoiceBoxOf(slot).setFont(choiceFont);
    }
}

ChoiceBox& BEKIRA::ChoiceBoxOf(int slot) const
{
    // controls_.choices is indexed by slot, and at() throws std::out_of_range for a slot past its
    // end.
    return *controls_.choices.at(slot);
}

// --- The view: each field is one property of one control. ---

void BEKIRA::SetQuestionText(const std::string& text)
{
    controls_.question->setText(QString::fromStdString(text));
    controls_.question->setCursorPosition(0); // show the verse from its start
    // The speech object is told only after the text has changed, so it sees the new question.
    speech_->QuestionShown();
}

void BEKIRA::SetChoiceText(int slot, const std::string& text)
{
    ChoiceBoxOf(slot).setText(QString::fromStdString(text));
    // As with the question, the caret returns to 0 so each choice shows from its first character.
    ChoiceBoxOf(slot).setCursorPosition(0);
}

void BEKIRA::SetChoiceTextColor(int slot, Rgb color)
{
    ControlColors::Write(ChoiceBoxOf(slot), QPalette::Text, ToQColor(color));
}

void BEKIRA::SetChoiceEnabled(int slot, bool enabled)
{
    if (!enabled) {
        // The focus is passed on before setEnabled(false), while this box still holds it;
        // PassFocusBeyondChoices does nothing when the box lacks the focus. subspan(1) leaves out
        // entry 0, which belongs to no slot.
        PassFocusBeyondChoices(ChoiceBoxOf(slot), std::span(controls_.choices).subspan(1));
    }
    ChoiceBoxOf(slot).setEnabled(enabled);
}

void BEKIRA::SetFeedbackCaption(const std::string& caption)
{
    controls_.feedback->setText(QString::fromStdString(caption));
    // Notified after setText, so the new caption is what the speech object reads.
    speech_->FeedbackShown();
}

std::string BEKIRA::FeedbackCaption() const
{
    return controls_.feedback->text().toStdString();
}

void BEKIRA::SetFeedbackBackColor(Rgb color)
{
    ControlColors::Write(*controls_.feedback, QPalette::Window, ToQColor(color));
}

void BEKIRA::SetFeedbackTextColor(Rgb color)
{
    ControlColors::Write(*controls_.feedback, QPalette::WindowText, ToQColor(color));
}

void BEKIRA::SetRightCountCaption(const std::string& caption)
{
    controls_.rightCount->setText(QString::fromStdString(caption));
    NameCountByHeading(*controls_.rightHeading, *controls_.rightCount);
}

void BEKIRA::SetWrongCountCaption(const std::string& caption)
{
    controls_.wrongCount->setText(QString::fromStdString(caption));
    NameCountByHeading(*controls_.wrongHeading, *controls_.wrongCount);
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

void BEKIRA::ChoiceBoxClicked(std::string_view box)
{
    // The name passed in is mapped back to its slot, the number the engine's ChoiceClick takes.
    engine_.ChoiceClick(ChoiceSlotOf(box));
}

void BEKIRA::Text3_Click()
{
    ChoiceBoxClicked("Text3");
}
void BEKIRA::Text4_Click()
{
    ChoiceBoxClicked("Text4");
}
void BEKIRA::Text5_Click()
{
    ChoiceBoxClicked("Text5");
}
void BEKIRA::Text6_Click()
{
    ChoiceBoxClicked("Text6");
}
void BEKIRA::Text7_Click()
{
    ChoiceBoxClicked("Text7");
}
void BEKIRA::Text8_Click()
{
    ChoiceBoxClicked("Text8");
}
void BEKIRA::Text9_Click()
{
    ChoiceBoxClicked("Text9");
}
void BEKIRA::Text10_Click()
{
    ChoiceBoxClicked("Text10");
}
void BEKIRA::Text11_Click()
{
    ChoiceBoxClicked("Text11");
}
void BEKIRA::Text12_Click()
{
    ChoiceBoxClicked("Text12");
}

void BEKIRA::bekirasetsu_Click()
{
    // The explanation window is a local, so it is destroyed when this handler returns after
    // ShowModal.
    hsetsumei window;
    ShowModal(window);
}

void BEKIRA::IDMexit_Click()
{
    // The menu's exit and the end button both call EndProgram.
    EndProgram();
}
