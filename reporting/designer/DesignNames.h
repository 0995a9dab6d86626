#pragma once
// Names and shared parts of a band document that the designer hands out: free names for new
// objects and bands, a named style for a look, and the data links' fields the design reads.

#include "reporting/engine/BandDocument.h"

#include <QMap>

namespace reporting::designer {

// The first of prefix1, prefix2 ... that no object or band of the document has yet.
QString freeName(const ReportDocument& doc, const QString& prefix);
// The name objects of that kind are given: Memo, Picture, Line, Shape, CheckBox.
QString namePrefix(ObjectKind kind);
// The name of a band kind as the designer shows it ("Grup Başlığı").
QString bandKindCaption(BandKind kind);
// What bands of that kind are named after ("GroupHeader").
QString bandNamePrefix(BandKind kind);
// Every band kind, in the order the designer offers them.
QVector<BandKind> bandKinds();

// The look an object has: its named style, or the default style when it names none.
print::PageStyle styleOf(const ReportDocument& doc, const ReportObject& object);
// The name of a style of the document equal to the look; a new style is added when none is.
QString styleNameFor(ReportDocument& doc, const print::PageStyle& look);

// The fields of each data link that the design's texts and conditions read, sorted.
QMap<QString, QStringList> fieldsUsed(const ReportDocument& doc);

}  // namespace reporting::designer
