#pragma once
// How the administrators' program opens a framework window by its class name. The program wires
// the form-opening services in with installFormOpener; until then the administrator is told that
// the window cannot be opened here.

#include <QString>
#include <functional>

using FormOpener = std::function<void(const QString& className)>;

// nullptr puts back the "not available" answer.
void installFormOpener(FormOpener opener);
void openForm(const QString& className);
