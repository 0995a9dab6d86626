#include "text_printing/PrinterCommands.h"

#include "platform/Translate.h"
#include "platform/Messages.h"

namespace {

QString decodeGroup(QString codes)
{
    codes.remove(QLatin1Char(' '));
    QString decoded;
    for (int at = 0; at < codes.size(); at += 3) {
        bool ok = false;
        // A code above 255 is a character like any other: it reaches the printer through the
        // printer's code page with the rest of the line.
        const int code = codes.mid(at, 3).toInt(&ok);
        if (!ok || code < 0) {
            ShowMsg(Translate(QStringLiteral("Yazıcı Komutları Hatalı; Formatı <027015> Şeklinde Olmalı")));
            break;
        }
        decoded += QChar(code);
    }
    return decoded;
}

}  // namespace

QString ConvertPrinterCommands(const QString& line)
{
    QString result = line;
    int from = 0;
    for (;;) {
        const int open = result.indexOf(QLatin1Char('<'), from);
        const int close = open < 0 ? -1 : result.indexOf(QLatin1Char('>'), open);
        if (close < 0)
            return result;
        const QString decoded = decodeGroup(result.mid(open + 1, close - open - 1));
        result.replace(open, close - open + 1, decoded);
        // A decoded "<" must not open another group.
        from = open + decoded.size();
    }
}
