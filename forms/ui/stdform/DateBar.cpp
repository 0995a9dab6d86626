/*
 * Builds the date filter bar and moves values between its widgets and the query's dateBar and
 * branch choice. Each action reads the edits into the query (takeDates), lets the query act, asks
 * for a filter, and then writes the query's dates back into the edits (showDates). The branch part
 * stays hidden until settingsRead finds a list with branch columns. Its menu is filled from the
 * session's branch list; a release on it toggles an item without closing it, and the choice is
 * taken only when the menu hides.
 */
#include "forms/ui/stdform/DateBar.h"

#include "data/TDDSet.h"
#include "forms/grid/StdListQuery.h"
#include "platform/AppError.h"
#include "platform/Environment.h"
#include "platform/LogCategories.h"
#include "platform/SilentAbort.h"
#include "session/BranchCheckList.h"
#include "session/TFSDM.h"
#include "users/LoginState.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

DateBar::DateBar(grid::StdListQuery& query, QWidget* parent) : QWidget(parent), m_query(query)
{
    setObjectName(QStringLiteral("PStdT"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 2);
    // The build helpers add their widgets through layout(), so the row layout must exist first;
    // the order of these calls gives the order of the widgets from left to right.
    buildDates();
    buildDayButtons();
    buildCopyMenu();
    auto* filter = new QPushButton(QStringLiteral("Filitrele"), this);
    filter->setObjectName(QStringLiteral("btnTarihFiltre"));
    row->addWidget(filter);
    connect(filter, &QPushButton::clicked, this, [this] {
        takeDates();
        emit filterRequested();
        showDates();
    });
    buildBranches();
    row->addStretch(1);
    // The bar starts hidden; its owner shows it.
    setVisible(false);
}

void DateBar::buildDates()
{
    m_first = new QDateEdit(this);
    m_first->setObjectName(QStringLiteral("SDTP1"));
    m_second = new QDateEdit(this);
    m_second->setObjectName(QStringLiteral("SDTP2"));
    for (QDateEdit* edit : {m_first, m_second}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(Environment::current().shortDateFormat);
    }
    m_periods = new QComboBox(this);
    m_periods->setObjectName(QStringLiteral("mnuDatePeriods"));
    // The empty first item means that no period is chosen. Because of it, a combo index is always
    // the period plus 1, here and in applyPeriod.
    m_periods->addItem(QString());
    m_periods->addItems(grid::datePeriodCaptions());
    layout()->addWidget(new QLabel(QStringLiteral("Ilk Tarih"), this));
    layout()->addWidget(m_first);
    layout()->addWidget(new QLabel(QStringLiteral("Son Tarih"), this));
    layout()->addWidget(m_second);
    layout()->addWidget(m_periods);
    connect(m_periods, &QComboBox::activated, this, [this](int index) {
        if (index > 0)
            applyPeriod(grid::DatePeriod(index - 1));
    });
    // Only the first date acts at once; a change to the second date reaches the query at the next
    // takeDates.
    connect(m_first, &QDateEdit::dateChanged, this, [this] {
        // The query may change the dates it is given, so the edits show back what the query kept.
        takeDates();
        showDates();
    });
}

QToolButton* DateBar::addButton(const char* name, const QString& hint)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    layout()->addWidget(button);
    return button;
}

// The buttons keep the suite's long-standing moves, whatever their hints say: the left one gives
// this week, the one without caption this month, the right one the day before the first date.
void DateBar::buildDayButtons()
{
    QToolButton* week = addButton("btnOncekiGun", QStringLiteral("Önceki Gün"));
    week->setArrowType(Qt::LeftArrow);
    QToolButton* month = addButton("btnTarihAy", QString());
    month->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    QToolButton* dayBefore = addButton("btnSonrakiGun", QStringLiteral("Sonraki Gün"));
    dayBefore->setArrowType(Qt::RightArrow);
    connect(week, &QToolButton::clicked, this, [this] { applyPeriod(grid::DatePeriod::ThisWeek); });
    connect(month, &QToolButton::clicked, this, [this] { applyPeriod(grid::DatePeriod::ThisMonth); });
    connect(dayBefore, &QToolButton::clicked, this, [this] {
        takeDates();
        m_query.dateBar.nextDayButton();
        showDates();
    });
}

void DateBar::buildCopyMenu()
{
    QToolButton* button = addButton("btnTarihKopyala", QStringLiteral("Tarihleri Kopyala"));
    button->setText(QStringLiteral("⇄"));
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("mnuTarihKopyala"));
    button->setMenu(menu);
    // Wraps a grid::DateBar member function into a slot that reads the edits, runs the copy on the
    // query's dates and shows the result, so both menu items share one read, copy and show
    // sequence.
    const auto copying = [this](void (grid::DateBar::*copy)()) {
        return [this, copy] {
            takeDates();
            (m_query.dateBar.*copy)();
            showDates();
        };
    };
    connect(menu->addAction(QStringLiteral("İlk Tarihi Son Tarihe Kopyala")), &QAction::triggered, this,
            copying(&grid::DateBar::copyFirstToSecond));
    connect(menu->addAction(QStringLiteral("Son Tarihi İlk Tarihe Kopyala")), &QAction::triggered, this,
            copying(&grid::DateBar::copySecondToFirst));
}

void DateBar::buildBranches()
{
    m_branchPart = new QWidget(this);
    auto* part = new QHBoxLayout(m_branchPart);
    part->setContentsMargins(0, 0, 0, 0);
    m_branches = new QLineEdit(m_branchPart);
    m_branches->setObjectName(QStringLiteral("BESubeler"));
    m_branches->setReadOnly(true);
    m_branches->setMinimumWidth(120);
    m_branchMenu = new QMenu(m_branches);
    m_branchMenu->setObjectName(QStringLiteral("mnuSubeler"));
    part->addWidget(new QLabel(QStringLiteral("Şubeler"), m_branchPart));
    part->addWidget(m_branches);
    layout()->addWidget(m_branchPart);
    // The trailing arrow opens the menu at the edit's bottom-left corner, the same place a left
    // click opens it in eventFilter.
    QAction* open = m_branches->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    connect(open, &QAction::triggered, this, [this] { m_branchMenu->popup(m_branches->mapToGlobal(m_branches->rect().bottomLeft())); });
    // Both are watched: a left release on the line edit opens the menu, and a release on the menu
    // toggles the item under the mouse.
    m_branches->installEventFilter(this);
    m_branchMenu->installEventFilter(this);
    connect(m_branchMenu, &QMenu::aboutToHide, this, [this] { guarded([this] { branchMenuClosed(); }); });
    // Hidden until settingsRead decides whether branches are offered.
    m_branchPart->setVisible(false);
}

void DateBar::applyPeriod(grid::DatePeriod period)
{
    m_query.choosePeriod(period);
    // The combo shows the period even when a button chose it; the index is shifted by the empty
    // first item.
    m_periods->setCurrentIndex(int(period) + 1);
    emit filterRequested();
    // Runs last, so the edits show the dates that choosePeriod set in the query.
    showDates();
}

// The second date first, so that a first date past it still takes it along.
void DateBar::takeDates()
{
    m_query.dateBar.setSecond(m_second->date());
    m_query.dateBar.setFirst(m_first->date());
}

void DateBar::showDates()
{
    // Only the first edit is blocked, because its dateChanged handler calls takeDates. Without the
    // blocker, setting the first date would read the second edit before it is updated, and the old
    // second date would be written back into the query.
    const QSignalBlocker blockFirst(m_first);
    m_first->setDate(m_query.dateBar.first);
    m_second->setDate(m_query.dateBar.second);
}

void DateBar::settingsRead()
{
    showDates();
    m_query.sessionBranch = loginState().SessionSubeKodu;
    // Branches are offered only when the date filter is active and the list has branch columns;
    // branchEditShown tells the query the result.
    const bool offered = m_query.TarihFiltresiAktif && branchesApply();
    m_branchPart->setVisible(offered);
    m_query.branchEditShown = offered;
    if (!offered)
        return;
    fillBranches();
    showBranchChoice(loginState().SessionSubeKodu);
    // The query's choice is taken from the ticks that matched the menu, so a session code missing
    // from the menu gives an empty choice.
    m_query.branchChoice = chosenBranches();
}

// A list that cannot be read yet offers no branches; its own opening reports why.
bool DateBar::branchesApply() const
{
    try {
        return m_query.hasBranchColumns();
    } catch (const AppError& e) {
        qCWarning(lcForms) << "branch columns of the list unknown:" << e.message();
        return false;
    }
}

void DateBar::fillBranches()
{
    m_branchMenu->clear();
    if (FSDM && FSDM->tSube && !FSDM->tSube->isActive()) {
        // If the branch table cannot be opened, the failure is only logged and the menu is still
        // filled from the session's branch list.
        try {
            FSDM->tSube->open();
        } catch (const AppError& e) {
            qCWarning(lcForms) << "branches not read:" << e.message();
        }
    }
    for (const BranchCheckItem& branch : sessionState().BranchCheckList) {
        // Items with a blank short description are skipped. The caption shows the code and the
        // description; the item's data keeps only the trimmed code.
        if (branch.shortDescription.trimmed().isEmpty())
            continue;
        QAction* item = m_branchMenu->addAction(branch.shortDescription + QStringLiteral(" - ") + branch.description);
        item->setData(branch.shortDescription.trimmed());
        item->setCheckable(true);
    }
}

QString DateBar::chosenBranches() const
{
    QStringList codes;
    for (const QAction* item : m_branchMenu->actions())
        if (item->isChecked())
            codes << item->data().toString();
    // The codes are joined in menu order with no spaces, for example "01,03".
    return codes.join(QLatin1Char(','));
}

void DateBar::showBranchChoice(const QString& codes)
{
    // Empty parts are skipped and codes are matched without regard to case, so "01,,03" ticks 01
    // and 03; codes not in the menu are dropped once the text is rebuilt.
    const QStringList chosen = codes.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QAction* item : m_branchMenu->actions())
        item->setChecked(chosen.contains(item->data().toString(), Qt::CaseInsensitive));
    m_branches->setText(chosenBranches());
}

void DateBar::branchMenuClosed()
{
    const QString codes = chosenBranches();
    m_branches->setText(codes);
    // If the ticks are the same as before, closing the menu does not filter again; the same ticks
    // in menu order always give the same string.
    if (codes == m_query.branchChoice)
        return;
    m_query.branchChoice = codes;
    takeDates();
    emit filterRequested();
    showDates();
}

// Several branches are chosen in one visit: a click ticks one and leaves the menu open.
bool DateBar::toggleBranchUnder(const QPoint& pos)
{
    QAction* item = m_branchMenu->actionAt(pos);
    // A release on a separator or outside any item returns false, so the menu handles it in its
    // usual way.
    if (!item || !item->isCheckable())
        return false;
    item->toggle();
    // The text follows each tick while the menu is open; the query's choice waits until the menu
    // hides.
    m_branches->setText(chosenBranches());
    return true;
}

bool DateBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Returning true for a toggled item keeps the menu from triggering the action and closing
    // itself.
    if (watched == m_branchMenu)
        return toggleBranchUnder(mouse->position().toPoint());
    // A left release on the read-only edit opens the menu; the event is still passed on.
    if (watched == m_branches && mouse->button() == Qt::LeftButton)
        m_branchMenu->popup(m_branches->mapToGlobal(m_branches->rect().bottomLeft()));
    return QWidget::eventFilter(watched, event);
}
