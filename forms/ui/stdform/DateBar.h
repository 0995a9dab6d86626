#pragma once
// The date bar above a standard list: the two dates, the period list and its neighbour buttons,
// the menu that copies one date onto the other, the filter button and the branch choice. It keeps
// the list query's dates and branch choice up to date; the form filters when it asks.

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QToolButton;

namespace grid {
class StdListQuery;
enum class DatePeriod;
}  // namespace grid

class DateBar : public QWidget {
    Q_OBJECT
public:
    DateBar(grid::StdListQuery& query, QWidget* parent);

    QDateEdit* firstDate() const { return m_first; }
    QDateEdit* secondDate() const { return m_second; }
    QComboBox* periods() const { return m_periods; }
    QLineEdit* branches() const { return m_branches; }

    // The form's settings were read: the dates are shown, and a list that has branch columns
    // offers the branches, starting on the session's.
    void settingsRead();

signals:
    // The list is to be filtered with the bar's dates and branches.
    void filterRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildDates();
    void buildDayButtons();
    void buildCopyMenu();
    void buildBranches();
    QToolButton* addButton(const char* name, const QString& hint);
    void applyPeriod(grid::DatePeriod period);
    void takeDates();
    void showDates();
    void fillBranches();
    bool branchesApply() const;
    QString chosenBranches() const;
    void showBranchChoice(const QString& codes);
    void branchMenuClosed();
    bool toggleBranchUnder(const QPoint& pos);

    grid::StdListQuery& m_query;
    QDateEdit* m_first = nullptr;
    QDateEdit* m_second = nullptr;
    QComboBox* m_periods = nullptr;
    QWidget* m_branchPart = nullptr;
    QLineEdit* m_branches = nullptr;
    QMenu* m_branchMenu = nullptr;
};
