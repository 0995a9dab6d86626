#include "utilities/documents/DocumentsConfig.h"

namespace {

// The default rows of the DocumentsSetting table, in enum order: the add dialog's filter text of
// description and mask pairs, and the default type "*".
constexpr SettingEntry kDocumentRows[] = {
    {"Belge", "Izin Verilen Belge Turleri",
     "Word Belge|*.doc*|Excel Belge|*.xls*|Resim Belge|*.jpg|Resim Belge|*.png|Text Belge|*.txt|PDF|*.pdf"},
    {"Belge", "Varsayilan Belge Turu", "*"},
};

}  // namespace

std::span<const SettingEntry> SettingTable<DocumentsSetting>::entries()
{
    return settingTableOf<DocumentsSetting>(kDocumentRows);
}
