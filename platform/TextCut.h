#pragma once
// Texts cut to a length in UTF-16 units, as fixed-size fields and cells require, without splitting
// what a reader sees as one character (a surrogate pair, a letter with its accents, an emoji
// sequence): a cut lands on the last character boundary that fits.

#include <QString>

QString cutAtWholeCharacter(const QString& text, qsizetype maxUnits);
