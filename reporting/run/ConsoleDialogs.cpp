/*
 * A console dialog service: every message is written as one line to standard error under the
 * program's name, and each question gets its fixed negative answer without waiting.
 */
#include "reporting/run/ConsoleDialogs.h"

#include <cstdio>

namespace reporting {

void ConsoleDialogs::print(const QString& text) const
{
    // simplified() folds line breaks and runs of spaces, so a message of several lines still
    // prints on a single line.
    std::fprintf(stderr, "%s: %s\n", m_program.toUtf8().constData(), text.simplified().toUtf8().constData());
    std::fflush(stderr);
}

void ConsoleDialogs::message(MessageKind kind, const QString& text)
{
    switch (kind) {
    case MessageKind::Warning: print(QStringLiteral("warning: ") + text); break;
    case MessageKind::Error: print(QStringLiteral("error: ") + text); break;
    default: print(text); break;
    }
}

bool ConsoleDialogs::confirm(const QString& text)
{
    // The question is logged together with the answer given, so the log shows what was decided.
    print(text + QStringLiteral(" (answered no)"));
    return false;
}

YesNoCancel ConsoleDialogs::askYesNoCancel(const QString& text)
{
    print(text + QStringLiteral(" (cancelled)"));
    return YesNoCancel::Cancel;
}

void ConsoleDialogs::showException(const QString& text)
{
    print(QStringLiteral("error: ") + text);
}

}  // namespace reporting
