// The window system's close of a window that a modal window blocks: Qt drops
// it (under X always, under Wayland from Qt 6.7.1), so the program reads it
// itself and ends. Here the close comes in as the platform plugins hand it to
// Qt, through the window system interface.

#include <QDialog>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include "platform/blocked_close_request.h"

namespace {

// Counts the close events a widget gets, and keeps it open.
class CloseCount final : public QObject {
public:
    using QObject::QObject;
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            ++count;
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class BlockedCloseTest : public QObject {
    Q_OBJECT

private slots:
    void closeFromTheWindowSystem_data()
    {
        QTest::addColumn<bool>("modalShown");
        QTest::addColumn<bool>("closeTheModal");
        QTest::addColumn<int>("programEnds");
        QTest::addColumn<int>("windowCloseEvents");
        QTest::newRow("window blocked by the modal: the program ends") << true << false << 1 << 0;
        QTest::newRow("nothing modal: the window gets Qt's close event") << false << false << 0 << 1;
        QTest::newRow("the modal window itself: Qt closes it") << true << true << 0 << 0;
    }

    void closeFromTheWindowSystem()
    {
        QFETCH(bool, modalShown);
        QFETCH(bool, closeTheModal);
        QFETCH(int, programEnds);
        QFETCH(int, windowCloseEvents);

        QWidget window;
        CloseCount closes;
        window.installEventFilter(&closes);
        int ends = 0;
        WhenAskedToCloseWhileBlocked(window, [&ends] { ++ends; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QDialog modal(&window);
        modal.setWindowModality(Qt::ApplicationModal);
        if (modalShown) {
            modal.show();
            QVERIFY(QTest::qWaitForWindowExposed(&modal));
        }

        QWindowSystemInterface::handleCloseEvent(closeTheModal ? modal.windowHandle() : window.windowHandle());
        QWindowSystemInterface::flushWindowSystemEvents();

        QCOMPARE(ends, programEnds);
        QCOMPARE(closes.count, windowCloseEvents);
        QCOMPARE(modal.isVisible(), modalShown && !closeTheModal);
    }
};

QTEST_MAIN(BlockedCloseTest)
#include "blocked_close_test.moc"
