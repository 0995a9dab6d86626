/*
 * Registers the chart window and routes the standard form's documents request to the documents
 * window.
 */
#include "utilities/ui/UtilityForms.h"

#include "forms/stdform/StdFormRules.h"
#include "utilities/ui/TFGrafik.h"
#include "utilities/ui/TFStdBelge.h"

void RegisterUtilityForms()
{
    RegisterChartWindow();
    stdFormServices().openDocuments = [](const QString& folder, const QString& fileFilter) {
        OpenRecordDocuments(folder, fileFilter);
    };
}
