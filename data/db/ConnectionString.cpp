#include "data/db/ConnectionString.h"

#include <QRegularExpression>

namespace db {

namespace {

// Reads one value starting at pos: quoted ("..." with "" as a quote, or {...} with }} as a brace)
// or plain up to the next ';'. Leaves pos after the terminating ';'.
QString readValue(const QString& text, int& pos)
{
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    QString value;
    if (pos < text.size() && (text[pos] == QLatin1Char('"') || text[pos] == QLatin1Char('{'))) {
        const QChar close = text[pos] == QLatin1Char('"') ? QLatin1Char('"') : QLatin1Char('}');
        ++pos;
        while (pos < text.size()) {
            if (text[pos] == close) {
                if (pos + 1 < text.size() && text[pos + 1] == close) {
                    value += close;
                    pos += 2;
                    continue;
                }
                ++pos;
                break;
            }
            value += text[pos++];
        }
        while (pos < text.size() && text[pos] != QLatin1Char(';'))
            ++pos;
    } else {
        const int end = text.indexOf(QLatin1Char(';'), pos);
        value = text.mid(pos, end < 0 ? -1 : end - pos).trimmed();
        pos = end < 0 ? text.size() : end;
    }
    if (pos < text.size())
        ++pos;  // the ';'
    return value;
}

QString quoteIfNeeded(const QString& value)
{
    if (!value.contains(QLatin1Char(';')) && !value.startsWith(QLatin1Char('{')) && !value.startsWith(QLatin1Char('"'))
        && value.trimmed() == value)
        return value;
    QString escaped = value;
    escaped.replace(QLatin1String("}"), QLatin1String("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

}  // namespace

ConnectionString ConnectionString::parse(const QString& text)
{
    ConnectionString cs;
    int pos = 0;
    while (pos < text.size()) {
        const int eq = text.indexOf(QLatin1Char('='), pos);
        const int semi = text.indexOf(QLatin1Char(';'), pos);
        if (eq < 0 || (semi >= 0 && semi < eq)) {  // a part without "=": skip it
            pos = semi < 0 ? text.size() : semi + 1;
            continue;
        }
        const QString key = text.mid(pos, eq - pos).trimmed();
        pos = eq + 1;
        const QString value = readValue(text, pos);
        if (!key.isEmpty())
            cs.set(key, value);
    }
    return cs;
}

bool ConnectionString::contains(const QString& key) const
{
    for (const auto& p : m_pairs)
        if (p.first.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString ConnectionString::value(const QString& key, const QString& fallback) const
{
    for (const auto& p : m_pairs)
        if (p.first.compare(key, Qt::CaseInsensitive) == 0)
            return p.second;
    return fallback;
}

void ConnectionString::set(const QString& key, const QString& value)
{
    for (auto& p : m_pairs)
        if (p.first.compare(key, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return;
        }
    m_pairs.append({key, value});
}

void ConnectionString::remove(const QString& key)
{
    m_pairs.erase(std::remove_if(m_pairs.begin(), m_pairs.end(),
                                 [&](const auto& p) { return p.first.compare(key, Qt::CaseInsensitive) == 0; }),
                  m_pairs.end());
}

bool ConnectionString::isPasswordKey(const QString& key)
{
    return key.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0
        || key.compare(QLatin1String("Pwd"), Qt::CaseInsensitive) == 0;
}

QString ConnectionString::toString() const
{
    QStringList parts;
    for (const auto& p : m_pairs)
        parts << p.first + QLatin1Char('=') + quoteIfNeeded(p.second);
    return parts.join(QLatin1Char(';'));
}

QString ConnectionString::toDisplayString() const
{
    QStringList parts;
    for (const auto& p : m_pairs)
        parts << p.first + QLatin1Char('=') + (isPasswordKey(p.first) ? QStringLiteral("***") : quoteIfNeeded(p.second));
    return parts.join(QLatin1Char(';'));
}

QString maskPasswords(const QString& text)
{
    // Quoted values first ({...} with }} inside, "..." with "" inside), then plain ones up to ';'.
    static const QRegularExpression pattern(
        QStringLiteral(R"((\b(?:Password|Pwd)\s*=\s*)(\{(?:[^}]|\}\})*\}|"(?:[^"]|"")*"|[^;'\r\n]*))"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    out.replace(pattern, QStringLiteral("\\1***"));
    return out;
}

}  // namespace db
