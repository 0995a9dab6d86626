#pragma once
// Pages of the page model in a window of their own: the page view with its zoom box, "Yazdır"
// (the print dialog, then the page spooler), "PDF" (a file the person names) and "Kapat". Grid
// printouts are shown here, so they look on screen as they come out of the printer.

#include "forms/print/PageModel.h"

#include <QDialog>
#include <memory>

namespace print {

class PageView;

class PagePreviewDialog : public QDialog {
    Q_OBJECT
public:
    PagePreviewDialog(std::unique_ptr<PageSource> pages, const QString& title, QWidget* parent = nullptr);
    ~PagePreviewDialog() override;

    PageView* view() const { return m_view; }
    PageSource& pages() const { return *m_pages; }
    void print();
    // Writes the pages to the file; a failure is shown to the person.
    bool savePdf(const QString& path);

private:
    void askPdf();

    std::unique_ptr<PageSource> m_pages;
    QString m_title;
    PageView* m_view;
};

}  // namespace print
