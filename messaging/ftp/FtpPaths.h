#pragma once
// Where a transfer item lives on the site and on this machine, and the transfer list callers pass:
// entries separated by ";", each a relative folder ending with "\" and a file name.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The program's folder on the site, by module number; a program code of "TEKNIK" always gives the
// technical service's folder.
QString ftpRemoteBase(int moduleNo, const QString& programCode);
// Of the running program.
QString ftpRemoteBase();

struct TransferItem {
    QString folder;  // relative, "\" between and after its parts; empty for the base folder
    QString name;

    QString entry() const { return folder + name; }
};

inline constexpr int kMaxTransferEntries = 20;
inline constexpr int kMaxTransferEntryLength = 100;

struct TransferList {
    QList<TransferItem> items;  // at most kMaxTransferEntries, in the list's order
    QStringList refused;        // the entries left out, each with the reason (for the failed list)
};

// An entry without a folder takes the default folder. Empty entries are skipped; an entry longer
// than kMaxTransferEntryLength, or one that leaves its base folder ("..", a root or drive), is
// refused rather than cut or followed; entries after the first kMaxTransferEntries are left out.
TransferList parseTransferList(const QString& list, const QString& defaultFolder);

// A relative folder ("A\B\" or "A/B") in the list's form, ending with "\"; empty when it would leave
// its base folder.
QString relativeFolder(const QString& folder, bool* ok);
// A name the site's listing gives that is safe to write under a local folder.
bool isPlainFileName(const QString& name);

// remote base + folder + name with "/" for "\".
QString remotePathOf(const QString& remoteBase, const TransferItem& item);
// local base + "/" + folder + name, with "/" between the parts.
QString localPathOf(const QString& localBase, const TransferItem& item);

// "dd_mm_yyyy__hh_mm_ss" of the backups.
QString ftpTimeStamp(const QDateTime& when);
