#pragma once
// How the report tree finds a title while the user types: the typed text followed by "%" matched
// against the whole title as SQL's LIKE matches ("%" any run, "_" one character), without regard to
// case; and the part of a title that is painted as found.

#include <QString>
#include <optional>

namespace reporting {

// The whole of `text` against a LIKE pattern, case ignored.
bool likeMatch(const QString& pattern, const QString& text);
// Whether a title is what the search box's text looks for.
bool titleMatchesSearch(const QString& searchText, const QString& title);

struct HighlightRange {
    int start = 0;
    int length = 0;
    friend bool operator==(const HighlightRange&, const HighlightRange&) = default;
};
// The first place the search text, without its "%" signs, stands in the title (case ignored);
// nothing when that text is empty or not in the title.
std::optional<HighlightRange> highlightRange(const QString& searchText, const QString& title);

}  // namespace reporting
