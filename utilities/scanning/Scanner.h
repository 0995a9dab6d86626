#pragma once
// Scanners and cameras as the documents window uses them: the device list, one page at a given
// resolution, and the device's own settings described so that a window can offer them. SANE
// provides the real devices; tests may install another.

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

struct ScanOption {
    enum class Kind { Bool, Int, Fixed, String, Button, Group };
    int index = 0;  // the device's number of the option
    QString name, title, description, unit;
    Kind kind = Kind::Int;
    QVariant value;       // bool, int, double (Fixed) or QString; invalid for buttons and groups
    QVariantList choices;  // the values a list offers; empty when free or ranged
    double minimum = 0, maximum = 0, step = 0;
    bool ranged = false;
    bool active = true;
    bool settable = true;
};

struct ScanResult {
    QImage page;
    QString error;  // empty on success
    bool cancelled = false;
};

class Scanner {
public:
    virtual ~Scanner() = default;
    // The devices' names for a person, in the order the system lists them.
    virtual QStringList devices() = 0;
    // Scans one page at dpi dots per inch (both directions) from the device at index.
    virtual ScanResult scan(int device, int dpi) = 0;
    // The device's settings; empty with error set when the device cannot be opened.
    virtual QVector<ScanOption> options(int device, QString* error) = 0;
    // Sets one setting; empty on success, otherwise why not.
    virtual QString setOption(int device, const ScanOption& option, const QVariant& value) = 0;
};

// The process's scanner access: SANE unless a test installed another. Never null.
Scanner& scanner();
void installScanner(Scanner* replacement);  // nullptr: SANE again
