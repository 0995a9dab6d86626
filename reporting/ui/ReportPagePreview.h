#pragma once
// A designed report on screen: the page view with its zoom box ("25%" ... "Sayfa Genişliği",
// "Tam Sayfa"), the page number box, "Durdur" and the status text. The report is counted in
// slices of the event loop, so the first page shows at once, the window answers while the rest is
// counted, "Durdur" stops within one slice and closing the window stops the counting first.

#include "reporting/engine/Paginator.h"

#include <QTimer>
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace print {
class PageView;
}

namespace reporting {

class ReportPagePreview : public QWidget {
    Q_OBJECT
public:
    explicit ReportPagePreview(std::unique_ptr<Paginator> report, QWidget* parent = nullptr);
    ~ReportPagePreview() override;

    print::PageView* view() const { return m_view; }
    Paginator* report() const { return m_report.get(); }
    QString statusText() const;
    bool busy() const { return m_timer.isActive(); }
    void stop();
    // The print dialog, then the whole report to the chosen printer.
    void print();

    // How long a slice of counting may hold the event loop.
    static constexpr std::chrono::milliseconds kSlice{20};

signals:
    void finished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void slice();
    void showStatus();

    std::unique_ptr<Paginator> m_report;
    print::PageView* m_view;
    QComboBox* m_zoom;
    QLineEdit* m_pageBox;
    QPushButton* m_stop;
    QPushButton* m_print;
    QLabel* m_status;
    QTimer m_timer;
};

}  // namespace reporting
