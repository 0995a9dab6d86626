#pragma once
// Who may change reports: the tree's design commands and the design window.

namespace reporting {

// Whether a user of this rights level sees the tree's design tab: the level must be above the
// setting "Yetki Seviyesinin Altında Kurulusu Gosterme" (default 4).
bool treeDesignAllowed(int userLevel);
// The one gate of the design window, however it is reached (tree, filter, preview, legacy
// report): the session user's level as for the tree's design tab, then the operation password
// "FR Rapor Tasarım" when one is set. A refusal is told; false then.
bool mayDesignReport();

}  // namespace reporting
