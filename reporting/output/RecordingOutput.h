#pragma once
// An output that keeps what each page holds, deferred texts filled, so tests read the pages as a
// reader of the paper would.

#include "reporting/output/ReportOutput.h"

#include <QStringList>

namespace reporting {

struct RecordedItem {
    print::ItemKind kind;
    QRectF rect;
    QString text;
    print::PageStyle style;
};

class RecordingOutput : public ReportOutput {
public:
    bool write(print::PageSource& pages, QString* error) override;

    QVector<QVector<RecordedItem>> pages;
    QVector<QSizeF> sizes;
    // The texts of a page in the order they were placed.
    QStringList textsOf(int page) const;
    // Every text of every page.
    QStringList allTexts() const;
};

}  // namespace reporting
