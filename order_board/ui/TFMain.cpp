#include "order_board/ui/TFMain.h"

#include "session/ProgramIdentity.h"

TFMain* FMain = nullptr;

TFMain::TFMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FMain"));
    setWindowTitle(applicationTitle());
    FMain = this;
}
