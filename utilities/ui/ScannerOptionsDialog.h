#pragma once
// "Ayar": the settings a scanner offers, as editors made from their descriptions. A setting the
// device refuses is named in a message; the others keep the value given.

#include <QDialog>
#include <QHash>

#include "utilities/scanning/Scanner.h"

class ScannerOptionsDialog : public QDialog {
    Q_OBJECT
public:
    ScannerOptionsDialog(Scanner& scanner, int device, QWidget* parent = nullptr);

    // False, after telling the user, when the device's settings cannot be read.
    bool loaded() const { return m_loaded; }
    // Writes the changed settings to the device; the refusals, one a line (empty when none).
    QString apply();

private:
    QWidget* editorFor(const ScanOption& option);
    QVariant editedValue(const ScanOption& option) const;

    Scanner& m_scanner;
    int m_device;
    bool m_loaded = false;
    QVector<ScanOption> m_options;
    QHash<int, QWidget*> m_editors;  // by option index
};
