#pragma once
// "Grafik": one column of the report query drawn against another, row by row ("DETAY") or summed
// per X value ("ÖZET"): bars over time for a date X, a pie otherwise; printed in landscape.

#include "forms/ui/TFSimple.h"

#include <functional>
#include <memory>

class QChart;
class QChartView;
class QComboBox;
class QPrinter;
class QTabBar;
class TDDSet;
struct ChartSeries;

namespace db {
class DataSet;
}

class TFGrafik : public TFSimple {
    Q_OBJECT
public:
    explicit TFGrafik(QWidget* parent = nullptr);
    ~TFGrafik() override;

    QComboBox* cbXFields;
    QComboBox* cbYFields;
    QTabBar* tcDetayOzet;
    QChartView* GChart;
    QPushButton* btnHazirla;  // "&Grafiği Hazırla"
    QPushButton* btnYazdir;   // "&Yazdır"

    // The rows drawn on "DETAY": the session's report query unless another is given.
    void setSource(db::DataSet* source);
    db::DataSet* dsGrafik() const { return m_shown; }

    void GrafikCiz();
    void tcDetayOzetChange();
    void ReportClick();
    // The chart on a printer set up by the caller: landscape, 5 mm margins.
    void printTo(QPrinter& printer);
    // The printer ReportClick prints on; by default the system's default printer (the print dialog
    // when the system has none). Tests print to a file.
    static std::function<std::unique_ptr<QPrinter>(QWidget*)>& printerChooser();

    bool barsShown() const;
    bool pieShown() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void fillFieldLists();
    void drawBars(const ChartSeries& series);
    void drawPie(const ChartSeries& series);

    db::DataSet* m_source = nullptr;
    db::DataSet* m_shown = nullptr;
    TDDSet* qOzet = nullptr;  // the summary shown on "ÖZET", made when first asked
    bool m_filled = false;
};

void RegisterChartWindow();
