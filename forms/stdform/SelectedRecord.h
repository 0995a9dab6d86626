#pragma once
// The key of the record chosen in the last standard list form that ended with a choice (or saved a
// record it was opened on); the opener reads it after the form has closed.

#include <QString>

extern QString SelectedRecordKey;
