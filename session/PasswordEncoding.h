#pragma once
// The suite's reversible password encoding. It stays because the other programs of the suite read
// the same USER table and settings files ("Pswd Encrypted" in Database.Ini); it hides nothing and
// must not be relied on as protection anywhere new.
//
// Each character becomes its code minus kPasswordOffset, written as three decimal digits; the
// groups stand in reverse character order. Decoding reads three-digit groups from the left.

#include <QString>
#include <optional>

// Subtracted from every character code before it is written. 7 is the value the suite's shared
// files and tables are encoded with; changing it makes every stored password unreadable.
inline constexpr int kPasswordOffset = 7;

// A character whose code minus the offset does not fit in three digits (below U+0007, or above
// U+03EE such as Cyrillic or CJK letters and emoji) is left out: the result is always made of
// whole three-digit groups, so the other programs can decode it. Turkish letters all fit. Codes
// 0 to 9 after the offset are written with two leading zeros, so every group has three digits.
QString EncodePassword(const QString& text);

// The first character EncodePassword would leave out, or nothing when the whole text is kept.
std::optional<QChar> firstUnencodableCharacter(const QString& text);

// A tail shorter than three digits is dropped, and so is a group that is not three decimal
// digits (the text was not made by EncodePassword).
QString DecodePassword(const QString& text);
