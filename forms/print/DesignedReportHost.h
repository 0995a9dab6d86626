#pragma once
// What code below the reporting tool calls to run a designed report (designed report printing,
// named reports, the text report's designed route): bind datasets to the design's data links, load
// or save the design, fill in the objects the caller knows about, and show, print or write the
// report. The programs install the reporting tool's host; until then nothing is installed and the
// callers say so.

#include "forms/print/PrintSpooler.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class DataSet;
}

namespace print {

enum class ReportFileKind { Pdf };

class DesignedReportHost {
public:
    virtual ~DesignedReportHost() = default;

    // ---- data: the design's data links by name ("frDB", "frDB2", ... "frDB7"); nullptr unbinds. The
    // dataset stays the caller's and must stay open while the report runs or is shown.
    virtual void bindDataSet(const QString& link, const db::DataSet* data) = 0;

    // ---- the design document
    // False with the reason for a missing file, a file of a foreign engine or of a newer version.
    virtual bool loadDesign(const QString& path, QString* error) = 0;
    virtual bool saveDesign(const QString& path, QString* error) = 0;
    // The layout a new report starts from.
    virtual void newDesign() = 0;
    virtual bool hasObject(const QString& name) const = 0;
    // False when the design has no text object of that name.
    virtual bool setObjectText(const QString& name, const QString& text) = 0;
    // Loads a picture file into a picture object; false when either is missing.
    virtual bool setObjectPicture(const QString& name, const QString& file) = 0;
    // A variable of the design ("SQLD", "MFIELD"); nothing when it has none of that name.
    virtual std::optional<QString> variable(const QString& name) const = 0;
    // A value the report's texts read by name ("ReportFilterText").
    virtual void setValue(const QString& name, const QVariant& value) = 0;

    // ---- outputs: each runs the report anew over the bound data; false with the reason when
    // nothing was shown or written (an empty reason when the person cancelled).
    virtual bool preview(QString* error) = 0;
    // A job without a printer (or asking for it always) asks the print dialog first.
    virtual bool print(const PrintJob& job, QString* error) = 0;
    virtual bool exportTo(ReportFileKind kind, const QString& path, QString* error) = 0;

    // The host in force; nullptr until a program installs one.
    static DesignedReportHost* installed();
    static void install(DesignedReportHost* host);
};

}  // namespace print
