#pragma once
// What a list does when it does not open: a lost connection is made anew once; a table that lacks
// columns the list's fields expect may be repaired, and the user decides whether they are added;
// any other failure is shown.

class AppError;
class TDDSet;

// True when the list is open afterwards; an error of the repair or of the opening after it is thrown.
bool openAfterFailure(TDDSet& list, const AppError& failure);
