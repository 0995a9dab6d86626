#include "platform/ProgramIdentity.h"

QString ProgramIniSection;
QString ProgramCode;
int ModuleNo = 0;
