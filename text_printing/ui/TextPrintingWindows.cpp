/*
 * Installs the report services, then points the text-output hooks at Qt dialogs: the printer
 * picker, the report window and a save dialog for text files.
 */
#include "text_printing/ui/TextPrintingWindows.h"

#include "platform/Translate.h"
#include "text_printing/TextOutputHooks.h"
#include "text_printing/ui/TFCikti.h"
#include "text_printing/ui/TFDosCikti.h"

#include <QApplication>
#include <QFileDialog>

void installTextPrintingWindows()
{
    installTextReportServices();
    TextOutputHooks& hooks = textOutputHooks();
    hooks.choosePrinter = &TFDosCikti::choose;
    hooks.showTextWindow = &TFCikti::showReport;
    hooks.chooseTextFile = [](const QString& folder) -> std::optional<QString> {
        QFileDialog dialog(QApplication::activeWindow(), Translate(QStringLiteral("Kaydet"), false), folder,
                           QStringLiteral("Text (*.txt)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without an extension gets ".Txt" appended. Cancelling, or an empty
        // selection, yields no path.
        dialog.setDefaultSuffix(QStringLiteral("Txt"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    };
}
