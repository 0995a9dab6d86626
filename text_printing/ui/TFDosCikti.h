#pragma once
// "Yazici Seçimi": the printer list of the machine with the default printer selected.

#include <QDialog>
#include <optional>

class QComboBox;
class QPushButton;

class TFDosCikti : public QDialog {
    Q_OBJECT
public:
    TFDosCikti(const QStringList& printers, int selected, QWidget* parent = nullptr);
    QComboBox* PrinterList;
    QPushButton* BtnYazdir;
    QPushButton* BtnVazgec;

    // Shows the dialog modally; the chosen printer, or nothing when cancelled.
    static std::optional<QString> choose(const QStringList& printers, int selected);
};
