#pragma once

class QDialog;
class QWidget;

// Shows window modally to the whole program, with no owner window; returns
// once it has closed. Meanwhile no other window of the program takes input.
// The window system is still told that the window belongs to the window the
// user was working in, so that window managers keep it in front of that one.
void ShowModal(QDialog& window);

// Closes window; a modal showing of it returns. On Wayland the window closes
// between two of its frames (close_between_frames.h), as it does when closed
// from its frame while shown modally.
void UnloadWindow(QWidget& window);
