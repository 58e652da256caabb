#pragma once

#include <QCursor>
#include <QIcon>

// The drill window's picture: 32 x 32, and the same drawing scaled by whole
// pixels to 64, 128 and 256.
QIcon WindowPicture();

// The hand pointer of the choice boxes, hot spot at the fingertip.
QCursor HandPointer();
