/*
 * Looks up each grid text by its GridText value, used as an index into a table of Turkish and
 * English pairs. A compile-time check keeps row i on text i and the row count equal to the enum's
 * size, so a new enumerator without a row fails to build. The language flag is stored per session
 * through sessionPart and defaults to Turkish. The setter and getter read and write that flag, and
 * gridText uses it to choose the column.
 */
#include "forms/ui/grid/GridTexts.h"

#include "session/SessionState.h"

#include <array>

namespace grid {

namespace {

struct Texts {
    GridText text;
    const char* turkish;
    const char* english;
};

// In the order of GridText.
constexpr std::array kTexts{
    Texts{GridText::EmptyList, "<Listelenecek Kayit Yok>", "<No data to display>"},
    Texts{GridText::FilterRowHint, "Filtrelemek için burayi kullaniniz", "Click here to define a filter"},
    Texts{GridText::GroupByHint, "Gruplamak istediğiniz kolonun başlığını buraya sürükleyiniz",
          "Drag a column header here to group by that column"},
    Texts{GridText::RemoveGrouping, "Gruplamayı kaldır", "Remove grouping"},
    Texts{GridText::FilterOnOff, "Filtre açık / kapalı", "Filter on / off"},
    Texts{GridText::ClearFilter, "Filtreyi temizle", "Clear filter"},
    Texts{GridText::NoSummary, "Yok", "None"},
    Texts{GridText::Sum, "Toplam", "Sum"},
    Texts{GridText::Count, "Adet", "Count"},
    Texts{GridText::Min, "En Az", "Min"},
    Texts{GridText::Max, "En Çok", "Max"},
    Texts{GridText::Average, "Ortalama", "Average"},
    Texts{GridText::Like, "benzer", "like"},
    Texts{GridText::NotLike, "benzemez", "not like"},
    Texts{GridText::Between, "arasında", "between"},
    Texts{GridText::NotBetween, "arasında değil", "not between"},
    Texts{GridText::InList, "içinde", "in"},
    Texts{GridText::NotInList, "içinde değil", "not in"},
    Texts{GridText::IsBlank, "boş", "is blank"},
    Texts{GridText::IsNotBlank, "boş değil", "is not blank"},
    Texts{GridText::And, "VE", "AND"},
    Texts{GridText::Or, "VEYA", "OR"},
    Texts{GridText::Not, "DEĞİL", "NOT"},
    Texts{GridText::ValuesAnd, "ve", "and"},
    Texts{GridText::Yes, "Evet", "True"},
    Texts{GridText::No, "Hayır", "False"},
    Texts{GridText::PageOfPages, "Sayfa %1 / %2", "Page %1 / %2"},
};

// Relies on PageOfPages being the last enumerator for the count check.
constexpr bool oneRowForEachTextInOrder()
{
    for (size_t i = 0; i < kTexts.size(); ++i)
        if (size_t(kTexts[i].text) != i)
            return false;
    return kTexts.size() == size_t(GridText::PageOfPages) + 1;
}
static_assert(oneRowForEachTextInOrder(), "one row for every grid text, in the order of GridText");

// The default true means the grids speak Turkish until the session's language is set.
struct Language {
    bool turkish = true;
};
// Returns a reference so the setter writes the session's flag in place.
bool& turkish()
{
    return sessionPart<Language>().turkish;
}

}  // namespace

void setTurkishGridTexts(bool on)
{
    turkish() = on;
}

bool turkishGridTexts()
{
    return turkish();
}

QString gridText(GridText text)
{
    // Indexing needs no bounds check because the static assertion ties the table to the enum. The
    // strings are UTF-8 because they contain Turkish letters.
    const Texts& row = kTexts[size_t(text)];
    return QString::fromUtf8(turkish() ? row.turkish : row.english);
}

}  // namespace grid
