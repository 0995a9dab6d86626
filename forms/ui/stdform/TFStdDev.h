#pragma once
// The standard list and record form: a list page over a table, a record page that edits one row and
// a detail page of child rows, configured by the form's FORMLAR row. Table maintenance windows
// derive from it and only add their table's fields and controls.

#include "forms/ui/TFormML.h"

class TDDSet;

class TFStdDev : public TFormML {
    Q_OBJECT
public:
    explicit TFStdDev(QWidget* parent = nullptr);
    ~TFStdDev() override;

    // Set by the opener or the form-opening services before the form is shown.
    QString OrgEFilter;
    QString FCSRFilitre;
    int AP = 0;  // the first page: 0 list, 1 record, 2 detail
    bool Modal = false;
    bool SecModu = false;  // opened to choose a record
    bool Secildi = false;  // a record was chosen; the form ended with 99

    // The list dataset (tDBG).
    TDDSet& listDataSet() { return *tDBG; }
    // Makes a page of "PC" the active one.
    virtual void setActivePage(int page);

protected:
    TDDSet* tDBG = nullptr;
};
