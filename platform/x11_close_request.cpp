/*
 * On X, catches WM_DELETE_WINDOW client messages addressed to one window while a different modal
 * widget is active, runs the callback, and swallows the message. Any other event goes on to Qt.
 * Both atoms are interned once, when the filter is built, by blocking round trips to the X server.
 * The filter is parented to the window, so it goes with it, and its destructor removes it from the
 * application. Without an X11 application interface or connection, nothing is installed.
 */
#include "platform/x11_close_request.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <cstdlib>
#include <utility>
#include <xcb/xcb.h>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, qstrlen(name), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    // A failed request gives a null reply, which leaves XCB_ATOM_NONE here.
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply); // NOLINT(cppcoreguidelines-no-malloc): xcb hands out malloc'ed replies
    return atom;
}

class BlockedCloseRequest final : public QObject, public QAbstractNativeEventFilter {
public:
    BlockedCloseRequest(QWidget& window, xcb_connection_t* connection, std::function<void()> endProgram)
        : QObject(&window)
        , window_(&window)
        , protocols_(Atom(connection, "WM_PROTOCOLS"))
        , deleteWindow_(Atom(connection, "WM_DELETE_WINDOW"))
        , endProgram_(std::move(endProgram))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~BlockedCloseRequest() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    BlockedCloseRequest(const BlockedCloseRequest&) = delete;
    BlockedCloseRequest& operator=(const BlockedCloseRequest&) = delete;
    BlockedCloseRequest(BlockedCloseRequest&&) = delete;
    BlockedCloseRequest& operator=(BlockedCloseRequest&&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override
    {
        if (eventType != "xcb_generic_event_t" || window_.isNull()) {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit of response_type marks events sent by another client through SendEvent, as
        // WM_DELETE_WINDOW is. It is masked off before comparing.
        if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) {
            return false;
        }
        const auto* request = static_cast<const xcb_client_message_event_t*>(message);
        // A WM_PROTOCOLS message carries the protocol atom in data32[0], and on X winId() is the
        // window's X id.
        const bool closeRequest = request->type == protocols_ && request->data.data32[0] == deleteWindow_
            && request->window == window_->winId();
        const QWidget* modal = QApplication::activeModalWidget();
        if (!closeRequest || modal == nullptr || modal == window_) {
            return false; // Qt delivers it as a close event
        }
        endProgram_();
        // Returning true keeps Qt from processing the message any further.
        return true;
    }

private:
    QPointer<QWidget> window_;
    xcb_atom_t protocols_;
    xcb_atom_t deleteWindow_;
    std::function<void()> endProgram_;
};

} // namespace

void WhenAskedToCloseWhileBlocked(QWidget& window, std::function<void()> endProgram)
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    new BlockedCloseRequest(window, x11->connection(), std::move(endProgram));
}
