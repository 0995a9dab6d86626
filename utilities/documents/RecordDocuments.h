#pragma once
// The files of one record's document folder: adding a copy of a file, deleting, saving a scanned
// page. Each change is written to the activity log ("EKLE" / "SIL", "BELGE -> " + path) once it
// has happened; a change that failed is reported to the caller and logged as nothing.

#include <QString>
#include <QStringList>

class QImage;

// The add dialog's filter text ("Word Belge|*.doc*|...") as name filters of a file dialog
// ("Word Belge (*.doc*)"); a description without its mask is dropped.
QStringList documentNameFilters(const QString& filterText);
// The masks alone ("*.doc*", ...), for a file list.
QStringList documentMasks(const QString& filterText);

// A file name typed by the user for a scanned page: empty when acceptable, otherwise why not.
// Separators and ".." would put the file outside the record's folder.
QString scanNameProblem(const QString& name);

// The name proposed for the next scanned page: "Form" + (the "TarananForm" counter + 100000).
QString proposedScanName();

class RecordDocuments {
public:
    // folder: the record's document folder (a trailing separator is optional).
    explicit RecordDocuments(QString folder, QString tableName = {}, QString recordId = {});

    const QString& folder() const { return m_folder; }
    // The folder's path of a file name.
    QString pathOf(const QString& fileName) const;
    // Creates the folder when it is missing. False when it cannot be made.
    bool ensureFolder() const;

    // Copies source into the folder under its own name. An existing file of that name is replaced
    // only when replace is true. Empty on success, otherwise the error to show.
    QString add(const QString& source, bool replace) const;
    // Deletes a file of the folder. Empty on success, otherwise the error to show.
    QString remove(const QString& path) const;
    // Saves a scanned page as "<name>.jpg". Empty on success, otherwise the error to show.
    QString saveScan(const QImage& page, const QString& name, bool replace) const;
    // The path a scan of this name is saved to.
    QString scanPath(const QString& name) const;

private:
    void log(const QString& operation, const QString& path) const;

    QString m_folder;  // with a trailing "/"
    QString m_tableName;
    QString m_recordId;
};
