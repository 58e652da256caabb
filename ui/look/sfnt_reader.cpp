/*
 * FaceTables objects nest as a stack through current; each restores the scope it hid when
 * destroyed, and FaceTable caches only in the innermost one.
 */
#include "ui/look/sfnt_reader.h"

#include <QHash>
#include <QString>

namespace {
FaceTables* current = nullptr; // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): the innermost scope
} // namespace

FaceTables::FaceTables() : outer_(current)
{
    current = this;
}

FaceTables::~FaceTables()
{
    current = outer_;
}

QByteArray FaceTable(const QRawFont& face, const char* tag)
{
    if (current == nullptr) {
        return face.fontTable(tag);
    }
    // Faces alike in family, style and tag share one cached entry.
    const QString key = QStringLiteral("%1\x1f%2\x1f%3")
                            .arg(face.familyName(), face.styleName(), QString::fromLatin1(tag, 4));
    auto found = current->read_.constFind(key);
    if (found == current->read_.constEnd()) {
        found = current->read_.insert(key, face.fontTable(tag));
    }
    return *found;
}
