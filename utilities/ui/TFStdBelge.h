#pragma once
// "İlgili Dökümanlar": the files of one record's document folder, with adding a copy of a file,
// deleting and scanning a page into the folder. One window per program; the opener fills its
// fields and shows it beside the list form.

#include "forms/ui/TFSimple.h"

class QAbstractItemView;
class QFileSystemModel;
class QListView;
class QStackedWidget;
class QTreeView;
class TRadioGroup;
class RecordDocuments;

class TFStdBelge : public TFSimple {
    Q_OBJECT
public:
    explicit TFStdBelge(QWidget* parent = nullptr);
    ~TFStdBelge() override;

    QString HedefDizin;        // the record's document folder
    QString HdfFilterFileExt;  // the list's mask and the add dialog's default; empty: all files
    QString TableName;         // for the activity log
    QString RecordID;

    TRadioGroup* rgtip;
    QPushButton* BBSil;
    QPushButton* BBTara;
    QListView* SLVIcons;  // "Resim" and "Liste"
    QTreeView* SLV;       // "Detay"

    void BtnPostClick();
    // Copies a chosen file into the folder, asking first when the record has a file of its name.
    void addDocument(const QString& source);
    void BBSilClick();
    void BBTaraClick();
    void rgtipClick();

    // The documents of the folder shown now, for the scanning window.
    RecordDocuments documents() const;
    // The file names the add dialog offers ("Word Belge (*.doc*)", ...).
    QStringList addDialogFilters() const;
    QString addDialogDefaultSuffix() const;
    // The chosen files of the view in use, in list order.
    QStringList selectedFiles() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    QAbstractItemView* shownView() const;

    QFileSystemModel* m_files;
    QStackedWidget* m_views;
};

// Opens the program's documents window on a folder (created when missing), non-modally.
void OpenRecordDocuments(const QString& folder, const QString& fileFilter, const QString& tableName = {},
                         const QString& recordId = {});
