/*
 * Owns the page source and lends the page view a raw pointer to it; the zoom box, the print button
 * and the PDF button all act on that one source. The destructor detaches the view before the
 * source is freed.
 */
#include "forms/ui/print/PagePreviewDialog.h"

#include "forms/print/PdfPages.h"
#include "forms/ui/print/PageView.h"
#include "forms/ui/print/PrinterChoice.h"
#include "forms/ui/print/ZoomBox.h"
#include "platform/Messages.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace print {

PagePreviewDialog::PagePreviewDialog(std::unique_ptr<PageSource> pages, const QString& title, QWidget* parent)
    : QDialog(parent), m_pages(std::move(pages)), m_title(title), m_view(new PageView(this))
{
    setObjectName(QStringLiteral("PagePreviewDialog"));
    setWindowTitle(title);
    auto* printButton = new QPushButton(QStringLiteral("Yazdır"), this);
    printButton->setObjectName(QStringLiteral("btnYazdir"));
    auto* pdfButton = new QPushButton(QStringLiteral("PDF"), this);
    pdfButton->setObjectName(QStringLiteral("btnPdf"));
    auto* closeButton = new QPushButton(QStringLiteral("Kapat"), this);
    closeButton->setObjectName(QStringLiteral("btnKapat"));
    auto* bar = new QHBoxLayout;
    bar->addWidget(makeZoomBox(m_view, this));
    bar->addWidget(printButton);
    bar->addWidget(pdfButton);
    bar->addStretch(1);
    bar->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(m_view, 1);
    connect(printButton, &QPushButton::clicked, this, &PagePreviewDialog::print);
    connect(pdfButton, &QPushButton::clicked, this, &PagePreviewDialog::askPdf);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    m_view->setSource(m_pages.get());
    resize(1000, 760);
}

PagePreviewDialog::~PagePreviewDialog()
{
    // Members are destroyed before QDialog deletes its child widgets. Without this, the view would
    // hold a freed source until it is itself deleted.
    m_view->setSource(nullptr);
}

void PagePreviewDialog::print()
{
    printWithDialog(this, *m_pages, PrintJob{{}, m_title});
}

void PagePreviewDialog::askPdf()
{
    // The title plus .pdf is offered as the file name. A cancelled dialog returns an empty path,
    // and nothing is written.
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("PDF"), m_title + QStringLiteral(".pdf"),
                                                      QStringLiteral("PDF (*.pdf)"));
    if (!path.isEmpty())
        savePdf(path);
}

bool PagePreviewDialog::savePdf(const QString& path)
{
    QFile file(path);
    // The write is tried only if the file opened. On either failure the truncated or partial file
    // is removed and a warning names the path.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate)
                      && writePdf(*m_pages, file, {m_title}) == PdfResult::Written;
    if (!written) {
        file.remove();
        ShowWarning(QStringLiteral("PDF dosyası yazılamıyor: %1").arg(path));
    }
    return written;
}

}  // namespace print
