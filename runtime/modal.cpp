/*
 * Shows a dialog application-modal, blocking until it closes; closes windows.
 */
#include "runtime/modal.h"

#include <QDialog>

void ShowModal(QDialog& window)
{
    window.setWindowModality(Qt::ApplicationModal);
    window.exec();
}

void UnloadWindow(QWidget& window)
{
    window.close();
}
