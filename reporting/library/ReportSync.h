#pragma once
// The local report library and the central one: the download of a module's reports, the upload of
// one definition, the report that replaces a legacy text report, and the checks before a run.

#include <QString>
#include <functional>
#include <memory>

namespace db {
class Connection;
}

namespace reporting {

class TNvrReportDesigner;

struct DownloadCount {
    int inserted = 0;
    int moved = 0;  // rows whose parent node changed
};

// "Sunucudan Güncelle" of the tree: after the question, every central report of the module that
// the local library lacks is inserted; a local report whose central copy moved to another node
// moves with it. Nothing else of a local report changes. Nothing when the user says no.
DownloadCount DownloadReportsFromServer(db::Connection& ServerCnn, db::Connection& LocalCnn, int Aktif_Modul);
// The same without the question, in one transaction on the local library.
DownloadCount downloadReports(db::Connection& ServerCnn, db::Connection& LocalCnn, int Aktif_Modul);

// The upload password compared in constant time; an empty setting matches nothing.
bool uploadPasswordMatches(const QString& entered);
// Asks for the upload password; false (after the message) when none is set, the user cancelled or
// it was wrong.
bool askUploadPassword();
// A check for a window that writes the central library: the upload password asked at the first
// write, and not again once it was given.
std::function<bool()> uploadPasswordOnce();
// Whether saving the definition writes the central library.
bool writesCentralLibrary(const TNvrReportDesigner& report);
// Saves the definition where it was loaded from; the central library only after the upload
// password. False when nothing was written.
bool saveReportChecked(TNvrReportDesigner& report);
// Stores the definition in the central library through its own connection (`centralConnection`
// gives its connection string); the definition's connections and state are put back in every
// case. False when the user cancelled or the password was wrong: nothing was sent then.
bool uploadReport(TNvrReportDesigner& report, const QString& centralConnectionString);

// The local definition that replaces a legacy text report file; with `fromServer`, one the central
// library has is copied into the local library first. Nothing when neither has one.
std::unique_ptr<TNvrReportDesigner> FindReportByRprName(const QString& ARprName, bool AFromServer, db::Connection& local,
                                                        db::Connection* central);
std::unique_ptr<TNvrReportDesigner> FindReportByRprName(const QString& ARprName, bool AFromServer);

// What a run needs before its windows: the definition loaded for preview from the list connection
// (the central library when its connection is another than the statement's), refused with a
// message when the session's group may not see it or it has no statement. Nothing then.
std::unique_ptr<TNvrReportDesigner> prepareReportRun(const QString& reportGuid, db::Connection& statement, db::Connection& list,
                                                     const QString& groupCode);

}  // namespace reporting
