#pragma once
// Comparing a typed secret (a password, an access code) with the stored one.

#include <QString>

// Whether the typed text is the stored secret, in a time that does not depend on where they differ
// or how long either is. An empty stored secret matches nothing: a code nobody set opens nothing.
bool secretMatches(const QString& typed, const QString& stored);
