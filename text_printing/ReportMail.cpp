/*
 * Writes a text report to the program's Temp folder and mails it: through the session's mail
 * service when a mail host is configured, otherwise through the desktop mailer kept per session,
 * which starts as xdg-email and which SetDesktopMailer can swap.
 */
#include "text_printing/ReportMail.h"

#include "session/SessionState.h"

#include "platform/Messages.h"
#include "platform/Translate.h"
#include "session/export/SpreadsheetNames.h"
#include "session/mail/MailService.h"
#include "session/mail/MailSettings.h"
#include "text_printing/TextReportOutput.h"

#include <QDir>
#include <QProcess>

namespace {

// True means xdg-email was started, not that a mail was sent.
bool mailWithXdg(const QString& subject, const QString& attachment)
{
    return QProcess::startDetached(QStringLiteral("xdg-email"),
                                   {QStringLiteral("--subject"), subject, QStringLiteral("--attach"), attachment});
}

// The session's mailer: xdg-email unless a program or a test put another in.
struct InstalledMailer {
    DesktopMailer current = mailWithXdg;
};

DesktopMailer& mailer()
{
    return sessionPart<InstalledMailer>().current;
}

QString reportFile(const QString& title)
{
    return MailAttachmentPath(title, QStringLiteral(".txt"));
}

}  // namespace

QString MailAttachmentPath(const QString& title, const QString& extension)
{
    // The title the user sees names the attachment; characters file systems refuse are dropped.
    QString name = WorksheetName(title).trimmed();
    // A title of only blanks or refused characters still names a file: "Rapor" plus the extension,
    // e.g. "Rapor.txt".
    if (name.isEmpty())
        name = QStringLiteral("Rapor");
    return QDir(ProgramSubFolder(QStringLiteral("Temp"))).filePath(name + extension);
}

DesktopMailer SetDesktopMailer(DesktopMailer next)
{
    DesktopMailer previous = mailer();
    mailer() = next ? std::move(next) : DesktopMailer(mailWithXdg);
    return previous;
}

bool MailReportFile(const QString& title, const QString& path)
{
    // With a mail host set up, a failed SendMail does not fall back to the desktop mailer.
    if (MailHostConfigured())
        return SendMail(QString(), title, QString(), {}, false, 1, path, 0);
    if (mailer()(title, path))
        return true;
    ShowMsg(Translate(QStringLiteral("Rapor e-posta ile gönderilemedi: mail ayarları yapılmamış ve e-posta programı "
                                     "açılamadı. Rapor dosyası: "))
            + QDir::toNativeSeparators(path));
    return false;
}

QString MailReport(const QString& title, const QStringList& lines)
{
    const QString path = reportFile(title);
    if (!SaveTextLines(path, lines)) {
        ShowMsg(path + QStringLiteral(" ") + Translate(QStringLiteral("Kaydedilemedi")));
        return {};
    }
    // The path comes back whether or not the mail went, since the file was written.
    MailReportFile(title, path);
    return path;
}
