#include "text_printing/TextOutputHooks.h"

#include "platform/Translate.h"
#include "platform/Messages.h"

TextOutputHooks& textOutputHooks()
{
    static TextOutputHooks hooks;
    return hooks;
}

void registerSpreadsheetExport(SpreadsheetExportFn exporter)
{
    textOutputHooks().exportToSpreadsheet = exporter;
}

QString notAvailableText()
{
    return Translate(QStringLiteral("Bu özellik bu programda kullanılamıyor"));
}

void showNotAvailable()
{
    ShowMsg(notAvailableText());
}
