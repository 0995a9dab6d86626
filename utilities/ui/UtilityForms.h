#pragma once
// The small utilities' windows for a program: a record's documents (the standard form's
// "Belgeler") and the query chart, by class name.

void RegisterUtilityForms();
