#include "data/db/ConnectionString.h"

#include <QRegularExpression>

namespace db {

namespace {

// Where a value is read: in a connection string itself, or inside other text (a message, a
// statement) that quotes one.
struct Surroundings {
    bool inText = false;     // a line break ends the value too
    bool inLiteral = false;  // the key stands inside an SQL string literal
};

bool isApostrophe(const QString& text, qsizetype i)
{
    return i < text.size() && text[i] == QLatin1Char('\'');
}

// An apostrophe closes an SQL literal when what follows it can follow a literal; inside the literal
// an apostrophe of the value itself is doubled.
bool closesLiteral(const QString& text, qsizetype after)
{
    return after >= text.size() || text[after].isSpace() || QStringLiteral(",)+;").contains(text[after]);
}

// The end of a plain value starting at pos: the next ';', or what else ends it in its surroundings.
qsizetype plainValueEnd(const QString& text, qsizetype pos, Surroundings where)
{
    for (qsizetype i = pos; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char(';'))
            return i;
        if (where.inText && (c == QLatin1Char('\r') || c == QLatin1Char('\n')))
            return i;
        if (!where.inLiteral || !isApostrophe(text, i))
            continue;
        if (isApostrophe(text, i + 1))
            ++i;
        else if (closesLiteral(text, i + 1))
            return i;
    }
    return text.size();
}

// Reads one value starting at pos: quoted ("..." with "" as a quote, or {...} with }} as a brace)
// or plain. Leaves pos where the value ends: on its terminating ';' or at the end.
QString readValue(const QString& text, qsizetype& pos, Surroundings where = {})
{
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    if (pos >= text.size() || (text[pos] != QLatin1Char('"') && text[pos] != QLatin1Char('{'))) {
        const qsizetype end = plainValueEnd(text, pos, where);
        const QString value = text.mid(pos, end - pos).trimmed();
        pos = end;
        return value;
    }
    const QChar close = text[pos] == QLatin1Char('"') ? QLatin1Char('"') : QLatin1Char('}');
    QString value;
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
    pos = plainValueEnd(text, pos, where);  // whatever stands between the quote and the ';'
    return value;
}

// An odd number of apostrophes before pos: pos lies inside an SQL string literal.
bool insideLiteral(const QString& text, qsizetype pos)
{
    return text.left(pos).count(QLatin1Char('\'')) % 2 == 1;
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
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype eq = text.indexOf(QLatin1Char('='), pos);
        const qsizetype semi = text.indexOf(QLatin1Char(';'), pos);
        if (eq < 0 || (semi >= 0 && semi < eq)) {  // a part without "=": skip it
            pos = semi < 0 ? text.size() : semi + 1;
            continue;
        }
        const QString key = text.mid(pos, eq - pos).trimmed();
        pos = eq + 1;
        const QString value = readValue(text, pos);
        if (pos < text.size())
            ++pos;  // the ';'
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
    return maskPasswords(toString());
}

QString maskPasswords(const QString& text)
{
    static const QRegularExpression key(QStringLiteral(R"(\b(?:Password|Pwd)\s*=\s*)"),
                                        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype copied = 0;
    for (auto it = key.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedStart() < copied)
            continue;  // within a value already masked
        qsizetype end = match.capturedEnd();
        readValue(text, end, {.inText = true, .inLiteral = insideLiteral(text, match.capturedStart())});
        out += text.mid(copied, match.capturedEnd() - copied) + QStringLiteral("***");
        copied = end;
    }
    return out + text.mid(copied);
}

}  // namespace db
