#pragma once
// Objects on the clipboard: the band document's own XML with one band of the copied objects and
// the styles they use, so a paste into another design keeps their look.

#include "reporting/engine/BandDocument.h"

#include <optional>

namespace reporting::designer {

// The clipboard's format name for copied report objects.
extern const QString kObjectsMimeType;

struct CopiedObjects {
    QVector<ReportObject> objects;
    QVector<NamedStyle> styles;
};

QByteArray writeCopiedObjects(const ReportDocument& from, const QVector<ReportObject>& objects);
// Nothing when the bytes are not copied objects.
std::optional<CopiedObjects> readCopiedObjects(const QByteArray& data);

// Adds the copied objects to a band of the document under free names, with their styles (a style
// whose name is taken by a different look is renamed); the names given, in order. Objects that
// would lie exactly on an object of the band are shifted by the step so the copy shows.
QStringList pasteObjects(ReportDocument& doc, Band& band, const CopiedObjects& copied, double step);

}  // namespace reporting::designer
