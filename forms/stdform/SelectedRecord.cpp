/*
 * Defines the one process-wide string that holds the chosen record's key.
 */
#include "forms/stdform/SelectedRecord.h"

QString SelectedRecordKey;
