/*
 * Matches report titles against a search pattern the way SQL's LIKE does ("%" any run of
 * characters, "_" exactly one), with case ignored, and finds where the plain search text stands in
 * a title so it can be painted. titleMatchesSearch appends a "%", so the typed text only has to
 * match the start of the title.
 */
#include "reporting/tree/TreeSearch.h"

namespace reporting {

namespace {

bool sameLetter(QChar a, QChar b)
{
    // Two characters are the same letter when they are equal, or equal after case folding, or
    // equal in lower case.
    return a == b || a.toCaseFolded() == b.toCaseFolded() || a.toLower() == b.toLower();
}

}  // namespace

bool likeMatch(const QString& pattern, const QString& text)
{
    // Greedy with one back-track point per "%": linear in practice, never exponential.
    qsizetype p = 0, t = 0, starP = -1, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == u'%') {
            // Keeps the "%" and the text position it started at, so a later mismatch can come back
            // here and let the "%" take one more character.
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && (pattern[p] == u'_' || sameLetter(pattern[p], text[t]))) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Text used up: any trailing "%" signs match the empty rest, so "ab%" matches "ab".
    while (p < pattern.size() && pattern[p] == u'%')
        ++p;
    return p == pattern.size();
}

bool titleMatchesSearch(const QString& searchText, const QString& title)
{
    return likeMatch(searchText + u'%', title);
}

std::optional<HighlightRange> highlightRange(const QString& searchText, const QString& title)
{
    QString plain = searchText;
    plain.remove(u'%');
    if (plain.isEmpty())
        return std::nullopt;
    const qsizetype at = title.indexOf(plain, 0, Qt::CaseInsensitive);
    if (at < 0)
        return std::nullopt;
    return HighlightRange{int(at), int(plain.size())};
}

}  // namespace reporting
