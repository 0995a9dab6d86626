// Three-digit groups in reverse order, as the suite's other programs write them.

#include "session/PasswordEncoding.h"

namespace {

// Every character takes exactly this many decimal digits, so decoding can step through the text in
// fixed groups.
constexpr int kGroupLength = 3;
// The largest number three decimal digits can hold; a character whose code minus the offset goes
// above it is left out.
constexpr int kLargestGroup = 999;

// True only for exactly three ASCII digits, so a sign, a space or a short tail never reaches
// toInt.
bool isGroup(QStringView group)
{
    if (group.size() != kGroupLength)
        return false;
    for (const QChar c : group)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool encodable(QChar c)
{
    // Example: 'A' (65) gives 58, written "058"; U+0006 gives -1 and is rejected.
    const int number = c.unicode() - kPasswordOffset;
    return number >= 0 && number <= kLargestGroup;
}

}  // namespace

std::optional<QChar> firstUnencodableCharacter(const QString& text)
{
    for (const QChar c : text)
        if (!encodable(c))
            return c;
    return std::nullopt;
}

QString EncodePassword(const QString& text)
{
    QString encoded;
    for (const QChar c : text) {
        if (!encodable(c))
            continue;
        // Prepending reverses the order: "ab" gives "090" and then "091" in front of it, "091090".
        encoded.prepend(QStringLiteral("%1").arg(c.unicode() - kPasswordOffset, kGroupLength, 10, QLatin1Char('0')));
    }
    return encoded;
}

QString DecodePassword(const QString& text)
{
    QString decoded;
    // The loop runs only while a whole group is left: "0910" decodes "091" and drops the "0".
    for (qsizetype at = 0; at + kGroupLength <= text.size(); at += kGroupLength) {
        const QStringView group = QStringView(text).mid(at, kGroupLength);
        if (isGroup(group))
            decoded.prepend(QChar(char16_t(group.toInt() + kPasswordOffset)));
    }
    return decoded;
}
