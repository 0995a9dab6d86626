#pragma once
// What the form-opening services do to a standard list's dataset: reopen it on a new condition
// (repairing its table when a column is missing), put its row in edit state, and keep a row the
// user has not saved from being dropped by a reopen or by freeing its form.

class TDDSet;

// Closes the list, clears its command text and opens it again. When that fails, the table repair
// adds the list's missing columns (with the dataset's own column types) and opens it once more;
// an error of that second opening goes to the caller.
void reopenList(TDDSet& list);

// The list may put its current row in edit state: it has one, is not read-only and allows editing.
bool listMayEdit(const TDDSet& list);

// A row being edited or inserted, changed and not posted.
bool hasUnsavedRow(const TDDSet& list);
// Before the list is closed or its form freed: asks whether to save an unsaved row and posts it.
// False when the row is still unsaved (the user declined, or the post failed and was shown).
bool settleUnsavedRow(TDDSet& list);
