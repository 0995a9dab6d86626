#pragma once
// The printer-command notation of templates and printer settings: "<027015>" stands for the bytes
// 27 and 15. Decoded commands are characters 0-255 of the line.

#include <QString>

// Replaces every "<...>" group by the characters it codes. A step that is no number shows the
// format message and ends the group with what was decoded so far.
QString ConvertPrinterCommands(const QString& line);
