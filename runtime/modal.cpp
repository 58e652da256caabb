#include "runtime/modal.h"

#include <QDialog>
#include <QPixmapCache>

void ShowModal(QDialog& window)
{
    window.setWindowModality(Qt::ApplicationModal);
    window.exec();
    // The style caches the pixmaps it draws under keys that name the window's
    // palette, which no later window shares: left in the cache, every opening
    // would add its pixmaps until the cache is full.
    QPixmapCache::clear();
}

void UnloadWindow(QWidget& window)
{
    window.close();
}
