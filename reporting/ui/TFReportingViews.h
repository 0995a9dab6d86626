#pragma once
// "Rapor Görünümleri": the five view slots of a report, each with its caption and whether it holds
// a view, to choose the one a view is saved into.

#include "forms/ui/TFormML.h"

class QTableWidget;

namespace reporting {

class TNvrReportDesigner;

class TFReportingViews : public TFormML {
    Q_OBJECT
public:
    // The report's grid views.
    TFReportingViews(const TNvrReportDesigner& report, int focused, QWidget* parent = nullptr);
    // Five slots of other views (the pivot's): their captions and which hold a view.
    TFReportingViews(const QStringList& captions, const QVector<bool>& used, int focused, QWidget* parent = nullptr);
    // 1..5; 0 when none is chosen.
    int chosenSlot() const;

    QTableWidget* grid;
};

}  // namespace reporting
