#pragma once
// The print-page settings of a report's grid printout (PAGEDESIGN): orientation, margins, the
// three-part page header and footer and their heights. One INI section.

#include <QByteArray>
#include <QString>

namespace reporting {

struct PageDesign {
    bool landscape = false;
    // Margins in thousandths of a millimetre.
    int marginLeft = 10000;
    int marginRight = 10000;
    int marginTop = 10000;
    int marginBottom = 10000;
    QString headerLeft, headerCentre, headerRight;
    QString footerLeft, footerCentre, footerRight;
    // Heights of the header and footer in hundredths of a millimetre.
    int headerSize = 1000;
    int footerSize = 1000;
    QString paperName = QStringLiteral("A4");

    QByteArray save() const;
    // Keys missing from the text keep their value; false when the text is not a page design.
    bool load(const QByteArray& text);

    friend bool operator==(const PageDesign&, const PageDesign&) = default;
};

}  // namespace reporting
