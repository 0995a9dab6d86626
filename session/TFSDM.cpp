#include "session/TFSDM.h"

TFSDM* FSDM = nullptr;

TFSDM::TFSDM(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FSDM"));
    FSDM = this;
}

TFSDM::~TFSDM()
{
    if (FSDM == this)
        FSDM = nullptr;
}
