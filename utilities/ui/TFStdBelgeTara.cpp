/*
 * Runs the window that takes one page from a scanner and saves it into a documents window's
 * folder. The scan runs on a worker thread through m_watcher, and scanDone takes its result back
 * on the window's thread. A successful result has its white border cut away, becomes m_page, is
 * shown scaled into the first tab, and a file name is proposed for it. Saving goes through the
 * RecordDocuments of whichever documents window m_documents points at when Kaydet is clicked.
 * OpenScanWindow keeps a single window alive and re-attaches it to each caller.
 */
#include "utilities/ui/TFStdBelgeTara.h"

#include "platform/DialogService.h"
#include "platform/Messages.h"
#include "platform/SilentAbort.h"
#include "utilities/documents/RecordDocuments.h"
#include "utilities/scanning/WhiteBorderCrop.h"
#include "utilities/ui/ScannerOptionsDialog.h"
#include "utilities/ui/TFStdBelge.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

TFStdBelgeTara::TFStdBelgeTara(TFStdBelge* documents, QWidget* parent) : TFormML(parent), m_documents(documents)
{
    setObjectName(QStringLiteral("FStdBelgeTara"));
    setWindowTitle(QStringLiteral("Belge Tara"));
    setAttribute(Qt::WA_DeleteOnClose);

    Label7 = new QLabel(QStringLiteral("<u>Tarayıcı</u>"), this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setToolTip(QStringLiteral("Tarayıcı listesini yenile"));
    Label7->setCursor(Qt::PointingHandCursor);
    Label7->installEventFilter(this);
    CB_TARAYICISec = new QComboBox(this);
    CB_TARAYICISec->setObjectName(QStringLiteral("CB_TARAYICISec"));
    CB_TARAYICISec->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CB_TARAYICISec->setMinimumContentsLength(28);
    btntara = new QPushButton(QStringLiteral("Tara"), this);
    btntara->setObjectName(QStringLiteral("btntara"));
    BtnAyar = new QPushButton(QStringLiteral("Ayar"), this);
    BtnAyar->setObjectName(QStringLiteral("BtnAyar"));
    auto* fileLabel = new QLabel(QStringLiteral("Dosya Adı"), this);
    EFormAdi = new QLineEdit(this);
    EFormAdi->setObjectName(QStringLiteral("EFormAdi"));
    btnkaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    btnkaydet->setObjectName(QStringLiteral("btnkaydet"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    progress = new QProgressBar(this);
    // A 0..0 range makes the bar a moving busy indicator, because the scan reports no percentage.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setMaximumHeight(8);
    progress->hide();

    PageControl = new QTabWidget(this);
    auto* scroll = new QScrollArea;
    Hedef = new QLabel;
    Hedef->setObjectName(QStringLiteral("Hedef"));
    Hedef->setAlignment(Qt::AlignCenter);
    scroll->setWidget(Hedef);
    scroll->setWidgetResizable(true);
    PageControl->addTab(scroll, QStringLiteral("Taranan Belge"));
    PageControl->addTab(new QWidget, QStringLiteral("Metne Dönüşümü"));

    auto* top = new QGridLayout;
    top->addWidget(Label7, 0, 0);
    top->addWidget(CB_TARAYICISec, 0, 1);
    top->addWidget(btntara, 0, 2);
    top->addWidget(BtnAyar, 0, 3);
    top->addWidget(fileLabel, 1, 0);
    top->addWidget(EFormAdi, 1, 1);
    top->addWidget(btnkaydet, 1, 2);
    top->addWidget(btnKapat, 1, 3);
    top->setColumnStretch(1, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(progress);
    column->addWidget(PageControl, 1);
    resize(760, 640);

    connect(btntara, &QPushButton::clicked, this, [this] { guarded([this] { btntaraClick(); }); });
    connect(BtnAyar, &QPushButton::clicked, this, [this] { guarded([this] { BtnAyarClick(); }); });
    connect(btnkaydet, &QPushButton::clicked, this, [this] { guarded([this] { btnkaydetClick(); }); });
    // With WA_DeleteOnClose, closing deletes the window, so the destructor's wait also runs when
    // the window is closed during a scan.
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);
    // QFutureWatcher emits finished in the thread that owns the watcher, so scanDone runs on the
    // window's thread and may touch widgets.
    connect(&m_watcher, &QFutureWatcher<ScanResult>::finished, this, [this] { guarded([this] { scanDone(); }); });
}

TFStdBelgeTara::~TFStdBelgeTara()
{
    // The device is in use until the scan returns; the window waits for it rather than leave it.
    m_watcher.waitForFinished();
}

void TFStdBelgeTara::showEvent(QShowEvent* event)
{
    TFormML::showEvent(event);
    // The device list is filled on the first show only, and never while a scan runs, so listing
    // devices does not use the scanner alongside the worker thread.
    if (CB_TARAYICISec->count() == 0 && !scanning())
        guarded([this] { RefreshScanners(); });
}

bool TFStdBelgeTara::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label7 && event->type() == QEvent::MouseButtonRelease && !scanning())
        guarded([this] { RefreshScanners(); });
    // The base filter's answer is returned, so the click is not swallowed.
    return TFormML::eventFilter(watched, event);
}

void TFStdBelgeTara::RefreshScanners()
{
    WaitCursorScope wait;
    CB_TARAYICISec->clear();
    CB_TARAYICISec->addItems(scanner().devices());
    // This selects the first device, or none (-1) when nothing was found, which the device checks
    // in btntaraClick and BtnAyarClick catch.
    CB_TARAYICISec->setCurrentIndex(CB_TARAYICISec->count() > 0 ? 0 : -1);
}

void TFStdBelgeTara::setBusy(bool busy)
{
    // These are the controls that start a scan, change the device or its settings, or save. Kapat
    // stays enabled.
    for (QWidget* w : {static_cast<QWidget*>(btntara), static_cast<QWidget*>(BtnAyar),
                       static_cast<QWidget*>(CB_TARAYICISec), static_cast<QWidget*>(btnkaydet)})
        w->setEnabled(!busy);
    progress->setVisible(busy);
}

void TFStdBelgeTara::btntaraClick()
{
    const int device = CB_TARAYICISec->currentIndex();
    if (device < 0)
        ShowErrorStop(QStringLiteral("Önce Tarayıcı veya KamerayıSeçiniz"));
    setBusy(true);
    Scanner* source = &scanner();
    // The lambda captures only the scanner pointer and the index by value, so the worker thread
    // never reads a widget.
    m_watcher.setFuture(QtConcurrent::run([source, device] { return source->scan(device, kResolution); }));
}

void TFStdBelgeTara::scanDone()
{
    // Busy is cleared before the result is looked at, so the controls come back after a cancel or
    // an error too.
    setBusy(false);
    const ScanResult result = m_watcher.result();
    // This is emitted before the result is checked, so listeners hear of cancelled and failed
    // scans as well.
    emit scanFinished();
    if (result.cancelled)
        return;
    if (!result.error.isEmpty()) {
        ShowWarning(result.error);
        return;
    }
    // m_page is replaced only on success, so a cancel or an error leaves the previous page shown
    // and saveable.
    m_page = cropWhiteBorder(result.page);
    showPage();
    // The proposed name overwrites whatever was typed after each successful scan.
    EFormAdi->setText(proposedScanName());
}

void TFStdBelgeTara::showPage()
{
    if (m_page.isNull())
        return;
    // For example, a 740x560 tab leaves 736x556, and an 850x1100 page then scales to about
    // 430x556. expandedTo keeps the target at least 16x16 when the window is tiny.
    const QSize room = PageControl->currentWidget()->size() - QSize(4, 4);
    Hedef->setPixmap(QPixmap::fromImage(m_page.scaled(room.expandedTo(QSize(16, 16)), Qt::KeepAspectRatio,
                                                      Qt::SmoothTransformation)));
}

void TFStdBelgeTara::resizeEvent(QResizeEvent* event)
{
    TFormML::resizeEvent(event);
    // Scaling always starts from the full-size m_page, so repeated resizes do not blur the shown
    // picture.
    showPage();
}

void TFStdBelgeTara::BtnAyarClick()
{
    const int device = CB_TARAYICISec->currentIndex();
    if (device < 0)
        ShowErrorStop(QStringLiteral("Önce Tarayıcı veya KamerayıSeçiniz"));
    ScannerOptionsDialog dialog(scanner(), device, this);
    // When the options could not be loaded, the dialog is not shown at all.
    if (!dialog.loaded() || dialog.exec() != QDialog::Accepted)
        return;
    // apply returns text about settings the device refused; an empty string means all were
    // accepted.
    if (const QString refusals = dialog.apply(); !refusals.isEmpty())
        ShowWarning(refusals);
}

void TFStdBelgeTara::btnkaydetClick()
{
    const QString name = EFormAdi->text().trimmed();
    if (name.isEmpty())
        ShowErrorStop(QStringLiteral("Önce Form Adını Giriniz !"));
    if (const QString problem = scanNameProblem(name); !problem.isEmpty())
        ShowErrorStop(problem);
    // m_documents is a QPointer, so it becomes null once the documents window is destroyed while
    // this window stays open.
    if (!m_documents)
        ShowErrorStop(QStringLiteral("Belgeler penceresi kapatılmış: taranan sayfa kaydedilemez."));
    if (!ConfirmMsg(QStringLiteral("Kaydetmek İstiyor musunuz ?")))
        return;
    const RecordDocuments folder = m_documents->documents();
    // exists becomes saveScan's replace flag, and it is passed only after the user has agreed to
    // replace the file.
    const bool exists = QFileInfo::exists(folder.scanPath(name));
    if (exists && !ConfirmMsg(QStringLiteral("%1 bu kayıtta zaten var. Yenisiyle değiştirilsin mi?")
                                  .arg(QFileInfo(folder.scanPath(name)).fileName())))
        return;
    if (const QString error = folder.saveScan(m_page, name, exists); !error.isEmpty())
        ShowWarning(error);
}

void OpenScanWindow(TFStdBelge* documents)
{
    // The QPointer becomes null when the closed window deletes itself, so the next call builds a
    // new one. Otherwise the existing window is reused, and attachTo points it at the current
    // caller.
    static QPointer<TFStdBelgeTara> window;
    if (!window)
        window = new TFStdBelgeTara(documents);
    window->attachTo(documents);
    window->show();
    window->raise();
    window->activateWindow();
}
