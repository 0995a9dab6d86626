#include "forms/ui/stdform/TFStdDev.h"

#include "data/TDDSet.h"

TFStdDev::TFStdDev(QWidget* parent) : TFormML(parent), tDBG(new TDDSet(this))
{
    tDBG->setObjectName(QStringLiteral("tDBG"));
}

TFStdDev::~TFStdDev() = default;

void TFStdDev::setActivePage(int page) { AP = page; }
