#pragma once
// Puts the text-printing windows, the spreadsheet export and the operation password behind the
// hooks of the text outputs; the programs call it once at start-up, after the dialogs are installed.

void installTextPrintingWindows();
