#pragma once
// The windows of the framework an administrator opens from the main window, in menu order. Windows
// that later parts of the suite bring (reports, text printing, SMS) are added to this list.

#include <QString>
#include <QVector>

struct AdminMenuEntry {
    QString caption;    // the menu item
    QString formClass;  // the form class the form-opening services create
};

const QVector<AdminMenuEntry>& administrationMenu();
