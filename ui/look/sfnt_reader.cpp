#include "ui/look/sfnt_reader.h"

#include <QHash>
#include <QString>

QByteArray FaceTable(const QRawFont& face, const char* tag)
{
    // A handful of faces and tables; those of Noto CJK that are read are
    // half a megabyte.
    static QHash<QString, QByteArray> read;
    const QString key = QStringLiteral("%1\x1f%2\x1f%3")
                            .arg(face.familyName(), face.styleName(), QString::fromLatin1(tag, 4));
    auto found = read.constFind(key);
    if (found == read.constEnd()) {
        found = read.insert(key, face.fontTable(tag));
    }
    return *found;
}
