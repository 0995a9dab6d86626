#pragma once
// Code-page conversion through iconv: Qt has no codec for the printers' CP857 nor, without ICU, for
// the old Windows-1254 templates.

#include <QByteArray>
#include <QString>
#include <optional>

// Text in the code page of Turkish dot-matrix and receipt printers. Characters 0-31 (the printer
// commands) pass unchanged; a character the code page lacks becomes "?".
QByteArray toCp857(const QString& text);
// Template text: UTF-8 when the bytes are valid UTF-8, else Windows-1254 from the old system.
QString decodeTemplateText(const QByteArray& bytes);
// Converts whole; empty optional when the bytes are invalid in the source code page.
std::optional<QByteArray> iconvConvert(const char* from, const char* to, const QByteArray& bytes);
