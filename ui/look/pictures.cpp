#include "ui/look/pictures.h"

#include <QFile>
#include <QPixmap>
#include <QtEndian>
#include <array>

namespace {
constexpr auto kWindowPicture = ":/assets/window_icon.ico";
// The same drawing scaled by whole pixels, for task switchers and HiDPI title bars.
constexpr std::array kWindowPictureScaled{
    ":/assets/window_icon_64.png", ":/assets/window_icon_128.png", ":/assets/window_icon_256.png"};
constexpr auto kHandPointer = ":/assets/hand_pointer.cur";

// A cursor file names its hot spot where an icon names planes and bits a
// pixel: two little-endian words at offset 10 of the file.
QPoint CursorHotSpot(const char* path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return {0, 0};
    }
    const QByteArray header = file.read(14);
    if (header.size() < 14) {
        return {0, 0};
    }
    return {qFromLittleEndian<quint16>(header.constData() + 10), qFromLittleEndian<quint16>(header.constData() + 12)};
}
} // namespace

QIcon WindowPicture()
{
    QIcon icon(QString::fromLatin1(kWindowPicture));
    for (const char* scaled : kWindowPictureScaled) {
        icon.addFile(QString::fromLatin1(scaled));
    }
    return icon;
}

QCursor HandPointer()
{
    const QPoint hotSpot = CursorHotSpot(kHandPointer);
    return QCursor(QPixmap(QString::fromLatin1(kHandPointer), "CUR"), hotSpot.x(), hotSpot.y());
}
