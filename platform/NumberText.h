#pragma once
// Whole numbers typed by people or kept as text in settings and templates.

#include <QString>

// The number the text holds (spaces around it allowed), or the fallback when it holds none.
inline int toIntOr(const QString& text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}
