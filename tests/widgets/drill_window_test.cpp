/*
 * Drives the drill window the way a user would, through a DrillWindowProbe that reads controls by
 * name and clicks through the window system, then checks captions, colours, counts, geometry and
 * focus. Each test gets a fresh window from init, shown and active, and cleanup destroys it again.
 * The explanation window is modal, so tests that open it queue a zero-delay timer first and then
 * trigger the menu action. The action returns only once that window has closed, so the timer's
 * lambda runs inside the modal loop. It records what it sees, and the test checks the record
 * afterwards.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <memory>

#include "engine/color.h"
#include "tests/widgets/drill_window_probe.h"
#include "ui/explanation_window_design.h"
#include "ui/hsetsumei.h"
#include "ui/look/japanese_fonts.h"

namespace {
// Turns an engine palette index into a QColor through the Rgb that PaletteColor gives, so that
// label and box colours can be compared with the palette the engine names.
QColor Palette(int index)
{
    const Rgb rgb = PaletteColor(index);
    return {rgb.red, rgb.green, rgb.blue};
}
} // namespace

class DrillWindowTest : public QObject {
    Q_OBJECT

private slots:
    // The substitutes are installed before any window is built, so every caption resolves to an
    // installed face. The 96 dpi check guards the pixel rectangles in controlsStandWhereDesigned,
    // which hold only at that resolution.
    void initTestCase()
    {
        InstallJapaneseFontSubstitutes();
        QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 96.0);
    }

    // Waiting until the window is active matters: the focus checks read QApplication::focusWidget,
    // and clicks sent to an inactive window may not arrive.
    void init()
    {
        window_ = std::make_unique<BEKIRA>();
        probe_ = std::make_unique<DrillWindowProbe>(*window_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    // The probe holds a reference to the window, so it is released first and never outlives the
    // window it refers to.
    void cleanup()
    {
        probe_.reset();
        window_.reset();
    }

    void startsWithTheFirstQuestionOnScreen()
    {
        const DrillWindowProbe& p = *probe_;
        QCOMPARE(window_->windowTitle(), QStringLiteral("百人一首"));
        QVERIFY(p.AskedPoem() != 0);
        QVERIFY(p.RightSlot() != 0);
        QCOMPARE(QApplication::focusWidget(), &p.Find("Text1"));
        QCOMPARE(p.Feedback(), QString());
        QCOMPARE(p.Back("Label8"), QColor(0xFFFFFF));
        QCOMPARE(p.RightCount(), QStringLiteral("0"));
        QCOMPARE(p.WrongCount(), QStringLiteral("0"));
        QVERIFY(p.AllChoicesEnabled(true));
        const QPalette system = QApplication::palette();
        // Every box starts on a grey base. Its text colour is the one it uses while disabled, and
        // here it still equals the system's normal text colour.
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            QCOMPARE(p.Choice(slot).palette().color(QPalette::Base), QColor(0xE0E0E0));
            QCOMPARE(p.TextColor(slot), system.color(QPalette::Text));
        }
        // Both prefixes are three characters long: a one-digit number is padded with an
        // ideographic space, so slot 6 lines up with slot 10.
        QVERIFY(p.Choice(6).text().startsWith(QStringLiteral("\u3000６－")));
        QVERIFY(p.Choice(10).text().startsWith(QStringLiteral("１０－")));
        QCOMPARE(p.Choice(1).cursorPosition(), 0);
        QCOMPARE(p.Fore("Label8"), system.color(QPalette::ButtonText));
    }

    // The window's picture and the choice boxes' hand pointer are not needed
    // for the first frame: they come once the window has been drawn.
    void picturesFollowTheFirstFrame()
    {
        // A local window is used instead of the fixture's one, because the icon and cursor have to
        // be read before the window is ever shown.
        BEKIRA window;
        const DrillWindowProbe p(window);
        QVERIFY(window.windowIcon().isNull());
        QCOMPARE(p.Choice(1).cursor().shape(), Qt::IBeamCursor);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The icon arrives after the first frame, so its four sizes are polled rather than read at
        // once.
        QTRY_COMPARE(window.windowIcon().availableSizes().size(), 4);
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            // Only the choice boxes take the bitmap hand, with its hot spot at (1, 12); the
            // question box at the end keeps the text cursor.
            QCOMPARE(p.Choice(slot).cursor().shape(), Qt::BitmapCursor);
            QCOMPARE(p.Choice(slot).cursor().hotSpot(), QPoint(1, 12));
        }
        QCOMPARE(p.Find("Text1").cursor().shape(), Qt::IBeamCursor);
    }

    void controlsStandWhereDesigned_data()
    {
        // At 96 dpi a pixel is 15 twips; both edges of a control are rounded.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("banner") << "Label1" << QRect(112, 0, 209, 25);
        QTest::newRow("question") << "Text1" << QRect(88, 32, 289, 18);
        // Slots 1 to 5 form the left column at x 8 and slots 6 to 10 the right one at x 216, with
        // rows 24 px apart: slot 5 sits at 80 + 4 × 24 = 176.
        QTest::newRow("slot 1, left column") << "Text3" << QRect(8, 80, 193, 18);
        QTest::newRow("slot 5, last row") << "Text7" << QRect(8, 176, 193, 18);
        QTest::newRow("slot 6, right column") << "Text8" << QRect(216, 80, 193, 18);
        QTest::newRow("slot 10") << "Text12" << QRect(216, 176, 193, 18);
        QTest::newRow("feedback") << "Label8" << QRect(120, 200, 185, 25);
        QTest::newRow("right count") << "Label6" << QRect(136, 264, 73, 25);
        QTest::newRow("next") << "Command1" << QRect(16, 248, 65, 41);
        QTest::newRow("end") << "Command2" << QRect(336, 248, 65, 41);
    }
    void controlsStandWhereDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        // The row's name is looked up as Latin-1, and the probe stops the test with a fatal error
        // if no control has that name.
        QCOMPARE(probe_->Find(name.toLatin1()).geometry(), rect);
    }

    void clientAreaHoldsEveryControlWithoutOverlap()
    {
        QWidget* client = window_->centralWidget();
        QCOMPARE(client->size(), QSize(420, 304));
        const auto controls = client->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        // Only direct children of the client area are counted, so widgets inside a control do not
        // add to the 21.
        QCOMPARE(controls.size(), 21);
        // Each pair is checked in both orders and a control is never compared with itself. The
        // control's name goes into the message so that a failure names the culprit.
        for (QWidget* a : controls) {
            QVERIFY2(client->rect().contains(a->geometry()), qPrintable(a->objectName()));
            for (QWidget* b : controls) {
                QVERIFY2(a == b || !a->geometry().intersects(b->geometry()),
                    qPrintable(a->objectName() + " overlaps " + b->objectName()));
            }
        }

        // A larger window shows more back colour and moves nothing.
        const QRect before = probe_->Find("Text12").geometry();
        // Growing the window by 200 × 150 should make the client area 620 × 454. The new size is
        // applied through the window system, so it is polled.
        window_->resize(window_->size() + QSize(200, 150));
        QTRY_COMPARE(client->size(), QSize(620, 454));
        QCOMPARE(probe_->Find("Text12").geometry(), before);
    }

    // Focus starts on the question box (see init). Thirteen presses visit the ten boxes and the
    // two buttons and then come back to Text1, which shows the cycle closes and skips every label.
    void tabVisitsTheBoxesThenTheButtons()
    {
        QStringList visited;
        for (int press = 0; press < 13; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited,
            QStringList({"Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9", "Text10", "Text11", "Text12",
                "Command1", "Command2", "Text1"}));
    }

    void rightClickIsJudgedAndLocksTheBoxes()
    {
        const DrillWindowProbe& p = *probe_;
        const int right = p.RightSlot();
        p.ClickChoice(right);
        QCOMPARE(p.Feedback(), QStringLiteral("正解です"));
        QCOMPARE(p.Fore("Label8"), Palette(palette::kLightRed));
        QCOMPARE(p.Back("Label8"), Palette(palette::kBrightWhite));
        QCOMPARE(p.RightCount(), QStringLiteral("1"));
        QCOMPARE(p.WrongCount(), QStringLiteral("0"));
        QVERIFY(p.AllChoicesEnabled(false));
        // Once the boxes are locked, only the right box takes the light blue text.
        QCOMPARE(p.TextColor(right), Palette(palette::kLightBlue));

        // A locked box takes no click.
        p.ClickChoice(p.WrongSlot());
        QCOMPARE(p.Feedback(), QStringLiteral("正解です"));
        QCOMPARE(p.RightCount(), QStringLiteral("1"));
        // The locked wrong box keeps the system text colour, which shows the click never reached
        // it.
        QCOMPARE(p.TextColor(p.WrongSlot()), QApplication::palette().color(QPalette::Text));
    }

    // Every press and release of the left button is a click, however quick:
    // a wrong box clicked three times in a row reveals the answer. Presses on
    // a box that a click has just locked raise nothing.
    void quickClicksEachCount_data()
    {
        QTest::addColumn<bool>("onTheRightBox");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QString>("feedback"); // %1: the right slot
        // An engine palette index, turned into a colour by Palette.
        QTest::addColumn<int>("back");
        QTest::addColumn<QString>("rightCount");
        QTest::addColumn<QString>("wrongCount");
        QTest::addColumn<bool>("open");
        // Per these rows, two misses leave the wrong count at 0 and the boxes open. The third miss
        // names the right slot, counts one wrong answer and locks the boxes.
        QTest::newRow("a double click on a wrong box is two misses")
            << false << 2 << "間違いです" << palette::kYellow << "0" << "0" << true;
        QTest::newRow("three quick clicks on a wrong box reveal the answer")
            << false << 3 << "正解は%1番です" << palette::kLightRed << "0" << "1" << false;
        // After the third click locks the boxes, the three clicks that follow change nothing.
        QTest::newRow("quick clicks after the reveal raise nothing")
            << false << 6 << "正解は%1番です" << palette::kLightRed << "0" << "1" << false;
        QTest::newRow("quick clicks on the right box count one right answer")
            << true << 3 << "正解です" << palette::kBrightWhite << "1" << "0" << false;
    }
    void quickClicksEachCount()
    {
        QFETCH(bool, onTheRightBox);
        QFETCH(int, clicks);
        QFETCH(QString, feedback);
        QFETCH(int, back);
        QFETCH(QString, rightCount);
        QFETCH(QString, wrongCount);
        QFETCH(bool, open);
        const DrillWindowProbe& p = *probe_;
        const int right = p.RightSlot();
        // The clicks go through the platform's mouse handler, so Qt turns each second press into a
        // double click, just as it would for a real mouse.
        p.QuickClicksAt(p.Choice(onTheRightBox ? right : p.WrongSlot()), clicks);
        // arg(right, 2) pads the slot number to two characters with spaces: slot 3 gives "正解は
        // 3番です", and slot 10 gives "正解は10番です".
        QCOMPARE(p.Feedback(), feedback.contains("%1") ? feedback.arg(right, 2) : feedback);
        QCOMPARE(p.Back("Label8"), Palette(back));
        QCOMPARE(p.RightCount(), rightCount);
        QCOMPARE(p.WrongCount(), wrongCount);
        QVERIFY(p.AllChoicesEnabled(open));
    }

    void onlyTheLeftButtonClicks()
    {
        const DrillWindowProbe& p = *probe_;
        p.ClickAt(p.Choice(p.WrongSlot()), Qt::RightButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); // closes the context menu, if any
        p.ClickAt(p.Choice(p.WrongSlot()), Qt::MiddleButton);
        QCOMPARE(p.Feedback(), QString());
        QCOMPARE(p.Back("Label8"), Palette(palette::kBrightWhite));
    }

    // Focus, caret moves, typing, Enter and Escape judge nothing and press nothing.
    void keyboardJudgesNothing()
    {
        const DrillWindowProbe& p = *probe_;
        const QString question = p.Question();
        // Text1 has focus here, so Return and Escape go to the question box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // One Tab moves focus from the question box to slot 1.
        QCOMPARE(QApplication::focusWidget(), &p.Choice(1));
        QTest::keyClicks(&p.Choice(1), QStringLiteral("typed"));
        QTest::keyClick(&p.Choice(1), Qt::Key_Home);
        QTest::keyClick(&p.Choice(1), Qt::Key_Enter);
        QTest::keyClick(&p.Choice(1), Qt::Key_Escape);
        QCOMPARE(p.Feedback(), QString());
        QCOMPARE(p.WrongCount(), QStringLiteral("0"));
        QCOMPARE(p.Question(), question);
        // The box takes the typed text, yet nothing is judged and the question stays the same.
        QVERIFY(p.Choice(1).text().contains(QStringLiteral("typed")));

        p.ClickNext();
        // The next question replaces typed text.
        QVERIFY(!p.Choice(1).text().contains(QStringLiteral("typed")));
    }

    void explanationWindowIsModalAndLeavesTheDrillAsItWas_data()
    {
        QTest::addColumn<QString>("closeBy");
        QTest::newRow("button") << "button";
        QTest::newRow("space on the focused button") << "space";
        QTest::newRow("frame") << "frame";
    }
    void explanationWindowIsModalAndLeavesTheDrillAsItWas()
    {
        QFETCH(QString, closeBy);
        const DrillWindowProbe& p = *probe_;
        // A wrong click first leaves feedback on screen, so the test can show that the modal
        // window leaves it as it was.
        p.ClickChoice(p.WrongSlot());
        const QString question = p.Question();
        const QString feedback = p.Feedback();

        // Assertions inside the timer's lambda would only return from the lambda and leave the
        // dialog open, so it records everything here and the test checks it after trigger returns.
        struct Seen {
            bool found = false;
            bool modal = false;
            bool exposed = false;
            const QWindow* owner = nullptr;
            Qt::WindowFlags flags;
            QString title;
            QString focus;
            QStringList captions;
            QColor back;
            bool stillOpenAfterEscape = false;
            QString feedbackAfterBlockedClicks;
            QString wrongAfterBlockedClicks;
            QString questionAfterBlockedClicks;
        } seen;
        // A zero-delay timer fires only once an event loop runs, and here that is the explanation
        // window's modal loop, started by trigger below.
        QTimer::singleShot(0, [&] {
            hsetsumei* dialog = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets()) {
                // Keeps the first visible top-level hsetsumei and ignores any later one.
                dialog = dialog == nullptr && top->isVisible() ? qobject_cast<hsetsumei*>(top) : dialog;
            }
            if (dialog == nullptr) {
                // Whatever else went modal, close it, so that the test goes on to fail.
                if (QWidget* modal = QApplication::activeModalWidget()) {
                    modal->close();
                }
                return;
            }
            seen.found = true;
            seen.modal = QApplication::activeModalWidget() == dialog;
            // The grab below needs a drawn window, so this waits for it to be exposed.
            seen.exposed = QTest::qWaitForWindowExposed(dialog);
            seen.owner = dialog->windowHandle()->transientParent();
            seen.flags = dialog->windowFlags();
            seen.title = dialog->windowTitle();
            seen.focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            for (const ControlDesign& design : kExplanationWindowControls) {
                auto* w = dialog->findChild<QWidget*>(QString::fromLatin1(design.name));
                auto* label = qobject_cast<QLabel*>(w);
                seen.captions << (label ? label->text() : qobject_cast<QPushButton*>(w)->text());
            }
            seen.back = dialog->grab().toImage().pixelColor(1, 1); // clear of every control
            // Escape is sent to the dialog directly; the window must still be open afterwards.
            QTest::keyClick(dialog, Qt::Key_Escape);
            seen.stillOpenAfterEscape = dialog->isVisible();

            // These clicks go through the drill window's handle, so the modal window should block
            // all three: the right box, Next and End.
            p.ClickChoice(p.RightSlot());
            p.ClickNext();
            p.ClickAt(p.Find("Command2"));
            seen.feedbackAfterBlockedClicks = p.Feedback();
            seen.wrongAfterBlockedClicks = p.WrongCount();
            seen.questionAfterBlockedClicks = p.Question();

            // The three ways to close match the data rows: the button, Space on the focused
            // button, or the frame's close.
            if (closeBy == "button") {
                QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
            } else if (closeBy == "space") {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            } else {
                dialog->windowHandle()->close();
            }
        });
        window_->findChild<QAction*>("bekirasetsu")->trigger(); // returns when the window has closed

        // Once trigger has returned, no modal window may be left behind.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY2(seen.found, "no explanation window among the top-level windows");
        QVERIFY(seen.modal);
        QVERIFY(seen.exposed);
        // The window system is told that it belongs to the drill window, so
        // window managers keep it in front; its frame stays a full one.
        QCOMPARE(seen.owner, window_->windowHandle());
        // The type bits must say Dialog, and the hint bits must still include title, system menu,
        // min/max and close.
        QCOMPARE(seen.flags & Qt::WindowType_Mask, Qt::Dialog);
        const Qt::WindowFlags frame = Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
            | Qt::WindowCloseButtonHint;
        QCOMPARE(seen.flags & frame, frame);
        QCOMPARE(seen.title, QString::fromUtf8(kExplanationWindow.caption));
        QCOMPARE(seen.focus, QStringLiteral("Command1"));
        QStringList designed;
        for (const ControlDesign& design : kExplanationWindowControls) {
            designed << QString::fromUtf8(design.caption);
        }
        QCOMPARE(seen.captions, designed);
        QCOMPARE(seen.back, QColor(kExplanationWindow.back));
        QVERIFY2(seen.stillOpenAfterEscape, "Escape does not close the explanation window");
        QCOMPARE(seen.feedbackAfterBlockedClicks, feedback);
        QCOMPARE(seen.wrongAfterBlockedClicks, QStringLiteral("0"));
        QCOMPARE(seen.questionAfterBlockedClicks, question);
        QCOMPARE(p.Question(), question);
        QCOMPARE(p.Feedback(), feedback);
        // Discarded at closing: a window without a parent is a top-level one.
        const QWidgetList tops = QApplication::topLevelWidgets();
        QVERIFY(std::none_of(tops.begin(), tops.end(), [](QWidget* top) { return qobject_cast<hsetsumei*>(top); }));
    }

    // The style keeps what it draws in Qt's pixmap cache, under keys that name
    // the palette it drew with. Every control the style draws that way (the
    // buttons) keeps one palette through questions, and the explanation
    // window's button has the same one at every opening: what was drawn once
    // is found again, and long use adds nothing to the cache.
    void buttonsDrawWithTheSamePaletteThroughLongUse()
    {
        const DrillWindowProbe& p = *probe_;
        std::vector<qint64> explanationButton;
        // One round is a wrong click, the next question, and then opening and closing the
        // explanation window. The button's palette key is recorded at each opening.
        const auto questionAndOpening = [&] {
            p.ClickChoice(p.WrongSlot());
            p.ClickNext();
            QTimer::singleShot(0, [&explanationButton] {
                for (QWidget* top : QApplication::topLevelWidgets()) {
                    if (auto* dialog = qobject_cast<hsetsumei*>(top); dialog != nullptr && dialog->isVisible()) {
                        QVERIFY(QTest::qWaitForWindowExposed(dialog));
                        auto* button = dialog->findChild<QPushButton*>("Command1");
                        explanationButton.push_back(button->palette().cacheKey());
                        QTest::mouseClick(button, Qt::LeftButton);
                    }
                }
            });
            window_->findChild<QAction*>("bekirasetsu")->trigger(); // returns when the window has closed
        };
        const auto drillButtons = [&p] {
            return std::pair{p.Find("Command1").palette().cacheKey(), p.Find("Command2").palette().cacheKey()};
        };
        // The baseline is taken after one full round; three more rounds follow it, so four
        // openings are recorded in all.
        questionAndOpening();
        const auto first = drillButtons();
        for (int round = 0; round < 3; ++round) {
            questionAndOpening();
        }
        QCOMPARE(drillButtons(), first);
        QCOMPARE(explanationButton.size(), std::size_t(4));
        QVERIFY2(std::all_of(explanationButton.begin(), explanationButton.end(),
                     [&](qint64 key) { return key == explanationButton.front(); }),
            "the explanation window's button has a palette new at each opening");
    }

    void endsTheProgram_data()
    {
        QTest::addColumn<QString>("by");
        QTest::newRow("end button") << "button";
        QTest::newRow("end menu item") << "menu";
        QTest::newRow("window frame") << "frame";
    }
    // The queued action must end the main event loop with code 0. If it does not, the watchdog
    // ends it with 99 after 30 seconds, so the test fails instead of hanging.
    void endsTheProgram()
    {
        QFETCH(QString, by);
        QTimer::singleShot(0, [&] {
            if (by == "button") {
                probe_->ClickAt(probe_->Find("Command2"));
            } else if (by == "menu") {
                window_->findChild<QAction*>("IDMexit")->trigger();
            } else {
                window_->windowHandle()->close();
            }
        });
        // Should nothing end it, the event loop ends with 99; the timer goes with the test.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        watchdog.start(30000);
        // exec starts the event loop; the timer queued above runs only once exec has started.
        QCOMPARE(QApplication::exec(), 0);
    }

    void menusAndButtonsCarryNoAccessKeys()
    {
        for (const QAction* action : window_->menuBar()->actions()) {
            // No ampersand in a menu caption and no shortcut, so no key combination reaches a menu
            // command.
            QVERIFY(!action->text().contains('&'));
            QVERIFY(action->shortcut().isEmpty());
        }
        for (const QPushButton* button : window_->findChildren<QPushButton*>()) {
            // No button is default or auto-default, so Enter in a dialog presses no button, in
            // line with keyboardJudgesNothing.
            QVERIFY(!button->isDefault() && !button->autoDefault());
        }
    }

private:
    // Both are rebuilt in init for each test and released in cleanup.
    std::unique_ptr<BEKIRA> window_;
    std::unique_ptr<DrillWindowProbe> probe_;
};

// QTEST_MAIN creates the QApplication and runs each private slot in turn, with init and cleanup
// around every test and each data row.
QTEST_MAIN(DrillWindowTest)
#include "drill_window_test.moc"
