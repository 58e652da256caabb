#pragma once

#include <QCursor>
#include <QIcon>

// The drill window's picture.
QIcon WindowPicture();

// The hand pointer of the choice boxes, hot spot at the fingertip.
QCursor HandPointer();
