/*
 * Cuts a text to at most a given number of UTF-16 units, moving the cut back to the nearest
 * grapheme boundary.
 */
#include "platform/TextCut.h"

#include <QTextBoundaryFinder>

QString cutAtWholeCharacter(const QString& text, qsizetype maxUnits)
{
    if (text.size() <= maxUnits)
        return text;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(maxUnits);
    // If the limit falls inside a character, the cut steps back to the previous boundary. The
    // result is clamped to 0 for the case where no earlier boundary is found (-1), which gives an
    // empty text.
    const qsizetype boundary = characters.isAtBoundary() ? maxUnits : characters.toPreviousBoundary();
    return text.left(std::max<qsizetype>(boundary, 0));
}
