/*
 * Throws the silent abort and turns an escaped exception into one text for the current dialog
 * service. The reporter is noexcept, so neither the exception nor a failure to show it leaves the
 * function.
 */
#include "platform/SilentAbort.h"

#include "platform/AppError.h"
#include "platform/DialogService.h"

#include <QString>

void abortSilently()
{
    throw SilentAbort();
}

void reportEscapedException(const std::exception_ptr& error) noexcept
{
    try {
        QString text;
        try {
            // Rethrowing lets the catch clauses choose the text by type. An AppError gives its own
            // message, any other std::exception gives its what() read as UTF-8, and anything else
            // gives a fixed text.
            std::rethrow_exception(error);
        } catch (const AppError& e) {
            text = e.message();
        } catch (const std::exception& e) {
            text = QString::fromUtf8(e.what());
        } catch (...) {
            text = QStringLiteral("Beklenmeyen hata");
        }
        DialogService::current().showException(text);
    } catch (...) {
        // The error display itself failed; there is nobody left to tell.
    }
}
