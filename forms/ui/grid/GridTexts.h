#pragma once
// The grid's own texts (empty list, group-by box, filter box, footer summaries, filter row hint),
// each in Turkish and in English, and the one switch that chooses which every grid shows. The
// login sets it from the session's language; until then the grids speak Turkish.

#include <QString>

namespace grid {

enum class GridText {
    EmptyList,
    FilterRowHint,
    GroupByHint,
    RemoveGrouping,
    FilterOnOff,
    ClearFilter,
    NoSummary,
    Sum,
    Count,
    Min,
    Max,
    Average,
    Like,
    NotLike,
    Between,
    NotBetween,
    InList,
    NotInList,
    IsBlank,
    IsNotBlank,
    And,
    Or,
    Not,
    ValuesAnd,
    Yes,
    No,
    PageOfPages,  // a printed page's number and the number of pages: %1, %2
};

// Turkish texts when on (the session's language is Turkish), English ones otherwise.
void setTurkishGridTexts(bool on);
bool turkishGridTexts();

QString gridText(GridText text);

}  // namespace grid
