/*
 * Defines the program's identity values; strings start empty and ModuleNo starts at zero.
 */
#include "session/ProgramIdentity.h"

QString ProgramIniSection;
QString ProgramCode;
int ModuleNo = 0;
