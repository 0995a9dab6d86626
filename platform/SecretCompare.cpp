#include "platform/SecretCompare.h"

#include <QCryptographicHash>

bool secretMatches(const QString& typed, const QString& stored)
{
    if (stored.isEmpty())
        return false;
    // Digests of equal length, so the loop below runs the same way for every typed text.
    const QByteArray a = QCryptographicHash::hash(typed.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray b = QCryptographicHash::hash(stored.toUtf8(), QCryptographicHash::Sha256);
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}
