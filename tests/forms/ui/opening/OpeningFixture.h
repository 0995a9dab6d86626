#pragma once
// Forms for the form-opening tests: a standard list over a real SQLite table, a window of the
// suite's base form, a login stand-in and a simple dialog; a session whose group has every right
// (or none), and a main window with the services installed.

#include "forms/ui/TFSimple.h"
#include "forms/ui/opening/FormOpening.h"
#include "forms/ui/stdform/TFStdDev.h"
#include "support/SessionFixture.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class TFUrunler : public TFStdDev {
    Q_OBJECT
public:
    explicit TFUrunler(QWidget* parent = nullptr);
    TDDSet& list() { return *tDBG; }
};

class TFDeneme : public TFormML {
    Q_OBJECT
public:
    explicit TFDeneme(QWidget* parent = nullptr);
};

class TFLoginStandIn : public TFormML {
    Q_OBJECT
public:
    explicit TFLoginStandIn(QWidget* parent = nullptr);
};

class TFBasit : public TFSimple {
    Q_OBJECT
public:
    explicit TFBasit(QWidget* parent = nullptr);
};

inline const QString kUrunlerCaption = QStringLiteral("Ürün Listesi");

struct OpeningFixture {
    // level 4 grants every right where USERD has no row; 0 grants none.
    explicit OpeningFixture(int userLevel = 4, bool tabbed = true);
    ~OpeningFixture();

    SessionFixture s;
    std::unique_ptr<QMainWindow> main;
    QStringList userTexts() const { return s.dialogs.texts(); }
    QVariant value(const QString& sql) const;
};

// Runs `step` on the modal window as soon as it runs its own loop.
void whenModal(std::function<void(QWidget* modal)> step);
