#pragma once
// Amounts written out in Turkish words, as bills and cheques print them.

#include <QString>

// Whole number (rounded half to even) in words, each word led by a blank (" iki bin"); empty for zero
// and below.
QString NumberToWords(double value);
// "Bin ikiyüz elli TL- elli KR": lira and kuruş, the first letter upper-cased.
QString AmountInWords(double value);
