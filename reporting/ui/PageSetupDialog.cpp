/*
 * A modal form for a report's PageDesign with orientation, four margins and six header and footer
 * texts. The widgets start from the given settings, and only on OK are their values gathered into
 * a copy. That copy replaces the caller's settings only when it differs, so the return value tells
 * the caller whether there is anything to save.
 */
#include "reporting/ui/PageSetupDialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>

namespace reporting {

bool PageSetupDialog::edit(PageDesign& page, QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PageSetup"));
    dialog.setWindowTitle(QStringLiteral("Sayfa Ayarları"));
    auto* form = new QFormLayout(&dialog);
    auto* orientation = new QComboBox(&dialog);
    orientation->addItems({QStringLiteral("Dikey"), QStringLiteral("Yatay")});
    // Combo entry 0 is portrait and 1 is landscape, the same mapping read back when OK is pressed.
    orientation->setCurrentIndex(page.landscape ? 1 : 0);
    form->addRow(QStringLiteral("Yön"), orientation);
    // Margins are kept in thousandths of a millimetre and shown in millimetres.
    const auto margin = [&](const QString& label, int value) {
        auto* box = new QDoubleSpinBox(&dialog);
        // The spin box clamps to 0 to 100 mm and rounds to one decimal. A stored 12345 thousandths
        // is shown as 12.3 mm and written back as 12300 once accepted, so OK can report a change
        // even though the user touched nothing.
        box->setRange(0, 100);
        box->setDecimals(1);
        box->setSuffix(QStringLiteral(" mm"));
        box->setValue(value / 1000.0);
        form->addRow(label, box);
        return box;
    };
    QDoubleSpinBox* left = margin(QStringLiteral("Sol Boşluk"), page.marginLeft);
    QDoubleSpinBox* right = margin(QStringLiteral("Sağ Boşluk"), page.marginRight);
    QDoubleSpinBox* top = margin(QStringLiteral("Üst Boşluk"), page.marginTop);
    QDoubleSpinBox* bottom = margin(QStringLiteral("Alt Boşluk"), page.marginBottom);
    const auto text = [&](const QString& label, const QString& value) {
        auto* edit = new QLineEdit(value, &dialog);
        // Wide enough for about 40 average characters, so header and footer texts stay readable.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);
        form->addRow(label, edit);
        return edit;
    };
    QLineEdit* headerLeft = text(QStringLiteral("Üst Bilgi Sol"), page.headerLeft);
    QLineEdit* headerCentre = text(QStringLiteral("Üst Bilgi Orta"), page.headerCentre);
    QLineEdit* headerRight = text(QStringLiteral("Üst Bilgi Sağ"), page.headerRight);
    QLineEdit* footerLeft = text(QStringLiteral("Alt Bilgi Sol"), page.footerLeft);
    QLineEdit* footerCentre = text(QStringLiteral("Alt Bilgi Orta"), page.footerCentre);
    QLineEdit* footerRight = text(QStringLiteral("Alt Bilgi Sağ"), page.footerRight);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Closing or pressing Vazgeç leaves the page settings untouched and returns false.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The edits go into a copy so they can be compared with the original before anything is
    // overwritten.
    PageDesign edited = page;
    edited.landscape = orientation->currentIndex() == 1;
    // The millimetres are turned back into thousandths, so 12.3 gives qRound(12300.0) = 12300.
    edited.marginLeft = qRound(left->value() * 1000);
    edited.marginRight = qRound(right->value() * 1000);
    edited.marginTop = qRound(top->value() * 1000);
    edited.marginBottom = qRound(bottom->value() * 1000);
    edited.headerLeft = headerLeft->text();
    edited.headerCentre = headerCentre->text();
    edited.headerRight = headerRight->text();
    edited.footerLeft = footerLeft->text();
    edited.footerCentre = footerCentre->text();
    edited.footerRight = footerRight->text();
    // OK with nothing changed also returns false, so the caller has nothing to write.
    if (edited == page)
        return false;
    page = edited;
    return true;
}

}  // namespace reporting
