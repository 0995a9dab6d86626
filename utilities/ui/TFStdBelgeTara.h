#pragma once
// "Belge Tara": one page from a scanner or camera, its white border cut away, saved as a JPEG
// picture into the documents window's folder. The scan runs beside the window, which keeps
// answering; the window frees itself when closed.

#include "forms/ui/TFormML.h"

#include <QFutureWatcher>
#include <QImage>
#include <QPointer>

#include "utilities/scanning/Scanner.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTabWidget;
class TFStdBelge;

class TFStdBelgeTara : public TFormML {
    Q_OBJECT
public:
    explicit TFStdBelgeTara(TFStdBelge* documents, QWidget* parent = nullptr);
    ~TFStdBelgeTara() override;

    QComboBox* CB_TARAYICISec;
    QLabel* Label7;  // "Tarayıcı": a click lists the devices again
    QPushButton* btntara;
    QPushButton* BtnAyar;
    QPushButton* btnkaydet;
    QPushButton* btnKapat;
    QLineEdit* EFormAdi;
    QTabWidget* PageControl;
    QLabel* Hedef;
    QProgressBar* progress;

    static constexpr int kResolution = 100;

    // The documents window whose folder a page is saved into.
    void attachTo(TFStdBelge* documents) { m_documents = documents; }

    void RefreshScanners();
    void btntaraClick();
    void BtnAyarClick();
    void btnkaydetClick();

    const QImage& page() const { return m_page; }
    bool scanning() const { return m_watcher.isRunning(); }

signals:
    void scanFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scanDone();
    void showPage();
    void setBusy(bool busy);

    QPointer<TFStdBelge> m_documents;
    QImage m_page;
    QFutureWatcher<ScanResult> m_watcher;
};

// Shows the program's scanning window for a documents window, creating it when needed.
void OpenScanWindow(TFStdBelge* documents);
