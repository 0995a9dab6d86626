/*
 * Builds a caption from a field name in one pass over a lower-cased copy, tracking whether each
 * character starts a word.
 */
#include "reporting/model/Prettify.h"

namespace reporting {

QString prettifiedName(const QString& fieldName)
{
    QString text = fieldName.toLower();
    bool wordStart = true;
    for (QChar& ch : text) {
        const bool separator = ch == u' ' || ch == u'_';
        if (wordStart && ch >= u'a' && ch <= u'z')
            ch = QChar(ch.unicode() - u'a' + u'A');
        // Taken from the character before the underscore is replaced, so "A__B" gives "A  B".
        wordStart = separator;
        if (ch == u'_')
            ch = u' ';
    }
    return text;
}

}  // namespace reporting
