#pragma once
// A text report sent by mail as an attached text file: through the session's mail service and its
// form when a mail server is set up, otherwise through the desktop's mail program. A report of any
// length goes this way; a "mailto:" link carries only a few kilobytes.

#include <QString>
#include <QStringList>
#include <functional>

// Opens a new mail of the desktop's mail program with the file attached; false when no program
// could be started.
using DesktopMailer = std::function<bool(const QString& subject, const QString& attachment)>;
// Installs a mailer and returns the previous one; an empty function restores xdg-email.
DesktopMailer SetDesktopMailer(DesktopMailer mailer);

// A file of the program's "Temp" folder named after the title, for an attachment.
QString MailAttachmentPath(const QString& title, const QString& extension);
// Mails a written file: through the session's mail service when a mail server is set up, otherwise
// through the desktop's mail program. False when it did not go (the user is told when neither way
// is open; the mail service tells its own failures).
bool MailReportFile(const QString& title, const QString& path);

// Writes the lines to a file of the program's "Temp" folder named after the title and mails it.
// Tells the user when neither way is open. Returns the file written, empty when it could not be.
QString MailReport(const QString& title, const QStringList& lines);
