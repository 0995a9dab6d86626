#pragma once
// Captions made from field names ("URUN_ADI" shows as "Urun Adi").

#include <QString>

namespace reporting {

// Lower case; the first letter and every letter after a blank or an underscore upper-cased when it
// is one of a..z; underscores become blanks. Letters outside a..z keep the case lowering gave them.
QString prettifiedName(const QString& fieldName);

}  // namespace reporting
