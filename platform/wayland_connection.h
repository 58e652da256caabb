#pragma once

// Brings the program's Wayland connection to rest before Qt closes it: every
// request sent and answered, and Qt's event thread holding no read of the
// connection that it will never finish. Does nothing on other platforms.
//
// Why: Qt 6.4's Wayland client (qwaylanddisplay.cpp, EventThread) reads the
// connection on a thread of its own, but the main thread announces each of
// those reads for it (readAndDispatchEvents → wl_display_prepare_read, run on
// every wake-up of the event loop). When Qt closes the connection
// (~QWaylandDisplay → EventThread::stop), an event thread that has not yet
// taken up an announced read sees it is quitting and leaves waitForReading()
// without wl_display_cancel_read(), so libwayland keeps counting one reader.
// Qt's second thread, which reads frame events, then finds the connection
// readable (the compositor answering the closing windows), enters
// wl_display_read_events and waits in libwayland (wayland-client.c,
// read_events) for that reader, for good; ~QWaylandDisplay waits for the
// thread, for good. On a busy machine the event thread is often not scheduled
// between the last wake-up and the end, so the program hung there.
//
// A round trip from the main thread once the windows are gone and no event
// loop runs any more is a read of its own: it cannot finish before the event
// thread has done or given up the read announced for it, and afterwards
// nothing announces another. It also sends what the closed windows still
// had to say, as Qt's own wl_display_roundtrip calls do.
void SettleWaylandConnection();
