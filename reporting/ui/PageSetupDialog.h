#pragma once
// "Sayfa Ayarları": the page settings of a report's printout (orientation, margins, the three-part
// page header and footer).

#include "reporting/model/PageDesign.h"

class QWidget;

namespace reporting {

namespace PageSetupDialog {
// True when the user confirmed; the settings are changed then.
bool edit(PageDesign& page, QWidget* parent);
}  // namespace PageSetupDialog

}  // namespace reporting
