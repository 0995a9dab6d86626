#pragma once
// How the administrators' program opens a framework window by its class name. The program wires
// the form-opening services in with installFormOpener; a window they cannot open (none installed,
// or its class is not part of this program yet) is told to the administrator.

#include <QString>
#include <functional>

// False when the class cannot be opened here.
using FormOpener = std::function<bool(const QString& className)>;

// nullptr puts back the "not available" answer.
void installFormOpener(FormOpener opener);
void openForm(const QString& className);
