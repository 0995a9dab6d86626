// The layout documents of a report: the grid layout, the page settings, the legacy file
// conversion and the captions made from field names.
#include "platform/AppError.h"
#include "platform/IniFile.h"
#include "reporting/model/GridDesign.h"
#include "reporting/model/GridDesignLayout.h"
#include "reporting/model/PageDesign.h"
#include "reporting/model/Prettify.h"
#include "reporting/model/RprConversion.h"

#include <gtest/gtest.h>

using namespace reporting;

namespace {

// Builds three columns in this order, one per editor kind: a sorted date column with two default
// values, a hidden lookup column that groups, and a currency column carrying three summary slots.
GridDesign fullDesign()
{
    GridDesign d;
    GridDesignColumn& date = d.column("TARIH");
    date.caption = "Tarih";
    date.width = 90;
    date.sortOrder = 2;
    date.sortIndex = 0;
    date.tag = 1;
    date.defaultValue1 = "Date - 7";
    date.defaultValue2 = "Date";
    date.properties = kDateEditor;
    date.displayFormat = "dd.MM.yyyy";
    date.kind = 1;
    date.alignment = 2;
    GridDesignColumn& group = d.column("URUN_GRUBU");
    group.caption = "Ürün Grubu";
    group.visible = false;
    group.groupIndex = 0;
    group.properties = kLookupEditor;
    group.alternateCaption = "SELECT KODU, ADI FROM GRUPLAR";
    group.keyFieldNames = "KODU";
    group.listFieldNames = "ADI";
    GridDesignColumn& amount = d.column("TUTAR");
    amount.properties = kCurrencyEditor;
    amount.displayFormat = "#,##0.00";
    amount.alignment = 1;
    // The slots are taken in order as the footer, group footer and group row summaries, which is
    // what summaryItems is expected to report in the round-trip test.
    amount.summaries = {GridSummarySlot{SummarySum, "#,##0.00"}, GridSummarySlot{SummaryAverage, "#,##0.0"},
                        GridSummarySlot{SummaryMax, ""}};
    return d;
}

TEST(GridDesign, EveryKeySurvivesARoundTrip)
{
    const GridDesign written = fullDesign();
    const QByteArray text = written.save();
    // The saved text starts with a UTF-8 byte order mark, then the first column's section, with
    // its keys in a fixed order and CRLF line ends.
    EXPECT_TRUE(text.startsWith("\xEF\xBB\xBF[TARIH]\r\nIndex=0\r\nID=0\r\nCaption=Tarih\r\n"));
    GridDesign read;
    // load returns an empty string on success and an error message otherwise.
    EXPECT_EQ(read.load(text), "");
    EXPECT_EQ(read, written);
    // Each summary item names its column as "col" followed by the field name.
    EXPECT_EQ(read.summaryItems(),
              QVector<TNvrGridSumItem>({{"colTUTAR", "#,##0.00", SummarySum, SummaryFooter},
                                        {"colTUTAR", "#,##0.0", SummaryAverage, SummaryGroupFooter},
                                        {"colTUTAR", "", SummaryMax, SummaryGroupRow}}));
}

TEST(GridDesign, KeysFollowTheColumnsType)
{
    // Sections come back in column order, so index 0 is TARIH, 1 is URUN_GRUBU and 2 is TUTAR.
    const QList<IniTextSection> sections = readIniText(fullDesign().save());
    ASSERT_EQ(sections.size(), 3);
    // A lookup column keeps its key and list fields, a plain one has no type values at all.
    EXPECT_EQ(sections[1].value("Properties.KeyFieldNames"), "KODU");
    EXPECT_EQ(sections[1].value("Properties.DisplayFormat"), "");
    // URUN_GRUBU never sets kind, and the unset value is written as -1, while TARIH writes the 1
    // it was given.
    EXPECT_EQ(sections[1].value("Properties.Kind"), "-1");
    EXPECT_EQ(sections[0].value("Properties.Kind"), "1");
    EXPECT_EQ(sections[0].value("Properties.KeyFieldNames"), "");
    // Without a summary no summary key is written.
    EXPECT_FALSE(sections[0].value("Summary.FooterKind").has_value());
    EXPECT_EQ(sections[2].value("Summary.GroupKind"), "3");
}

TEST(GridDesign, ReadingKeepsWhatTheDocumentDoesNotSay)
{
    GridDesign d;
    d.column("A").caption = "Alfa";
    d.column("A").width = 50;
    d.column("B");
    d.column("C");
    // The design already holds A, B and C. The document moves A to index 9, hides it and adds a
    // NEW column at index 0; A's caption and width are not in the document, so they stay.
    EXPECT_EQ(d.load("[A]\r\nIndex=9\r\nVisible=0\r\n[NEW]\r\nIndex=0\r\nCaption=Yeni\r\n"), "");
    ASSERT_EQ(d.columns.size(), 4);
    // An index past the end puts the column last; a new field's section adds its column.
    EXPECT_EQ(d.columns[0].fieldName, "NEW");
    EXPECT_EQ(d.columns[3].fieldName, "A");
    EXPECT_EQ(d.columns[3].caption, "Alfa");
    EXPECT_EQ(d.columns[3].width, 50);
    EXPECT_FALSE(d.columns[3].visible);
}

TEST(GridDesign, AnUnreadableValueStopsAtItsSection)
{
    GridDesign d;
    // "wide" cannot be read as a width, so reading stops in section B and the error names that
    // field.
    const QString error = d.load("[A]\r\nWidth=80\r\n[B]\r\nWidth=wide\r\n[C]\r\nWidth=70\r\n");
    EXPECT_EQ(error, "Grid tasarım okunurken hata oluştu.\r   Alan : B");
    // Only A survives: B fails, and C, after it, is never read.
    ASSERT_EQ(d.columns.size(), 1);
    EXPECT_EQ(d.columns[0].width, 80);
}

TEST(GridDesign, TheGridsArrangementGoesBothWays)
{
    GridDesign d = fullDesign();
    // Only TARIH has a sort index and only URUN_GRUBU has a group index, so each list has a single
    // entry.
    const grid::GridLayout layout = gridLayoutOf(d);
    ASSERT_EQ(layout.columns.size(), 3);
    EXPECT_EQ(layout.sorting, QVector<grid::GridSortItem>({{"TARIH", true}}));
    EXPECT_EQ(layout.grouping, QStringList({"URUN_GRUBU"}));

    grid::GridLayout changed = layout;
    // TUTAR moves to the front and gets a new caption, both columns now sort descending, and
    // grouping is cleared.
    std::swap(changed.columns[0], changed.columns[2]);
    changed.columns[0].caption = "Tutar (TL)";
    changed.sorting = {{"TUTAR", false}, {"TARIH", false}};
    changed.grouping = {};
    takeGridLayout(d, changed);
    EXPECT_EQ(d.columns[0].fieldName, "TUTAR");
    EXPECT_EQ(d.columns[0].caption, "Tutar (TL)");
    // A column's position in the sorting list becomes its sort index, so TUTAR, listed first, gets
    // 0.
    EXPECT_EQ(d.columns[0].sortIndex, 0);
    EXPECT_EQ(d.find("TARIH")->sortOrder, 1);
    // An empty grouping list gives every column group index -1.
    EXPECT_EQ(d.find("URUN_GRUBU")->groupIndex, -1);
    // What the grid does not show stays.
    EXPECT_EQ(d.find("URUN_GRUBU")->alternateCaption, "SELECT KODU, ADI FROM GRUPLAR");
    // Fields the layout has no place for, such as the lookup statement and the summaries, are left
    // as they were.
    EXPECT_EQ(d.columns[0].summaries[SummaryFooter].kind, SummarySum);
}

TEST(PageDesign, RoundTripAndMissingKeys)
{
    PageDesign page;
    page.landscape = true;
    page.marginLeft = 5000;
    page.headerCentre = "Ürün Satışları";
    page.footerRight = "Sayfa";
    const QByteArray text = page.save();
    EXPECT_GT(text.size(), 10);
    PageDesign read;
    // Unlike GridDesign::load, PageDesign::load reports success as a bool.
    EXPECT_TRUE(read.load(text));
    EXPECT_EQ(read, page);
    PageDesign partial;
    // Keys missing from the document keep their default values.
    EXPECT_TRUE(partial.load("[PageSetup]\r\nMarginTop=2500\r\n"));
    EXPECT_EQ(partial.marginTop, 2500);
    EXPECT_EQ(partial.marginLeft, PageDesign().marginLeft);
    // Text without a page section fails to load.
    EXPECT_FALSE(PageDesign().load("not a design"));
}

TEST(RprConversion, RulersBecomeColumnsInFileOrder)
{
    // The statement comes first, then the title lines, a header, a ruler of dash runs, the field
    // line and a trailing caption line.
    const QStringList lines = {
        "SELECT KODU, ADI FROM STOK ORDER BY ADI",
        "  STOK LISTESI",
        "Kodu  Adı",
        "----- ----------",
        "^KODU [ADI:10]",
        "Genel Satış Raporu",
    };
    const RprConversion c = convertRprLines(lines, "/x/RPR/stok.rpr");
    // The ORDER BY clause is cut off and the space before it is kept.
    EXPECT_EQ(c.sql, "SELECT KODU, ADI FROM STOK ");
    EXPECT_EQ(c.caption, "Genel Satış Raporu");  // the last title line wins
    // Only the file name is kept, without its directory.
    EXPECT_EQ(c.rprName, "stok.rpr");
    // Each dash run of the ruler becomes one column, in file order; captions come from the header
    // line and field names from the field line.
    EXPECT_EQ(c.gridDesign, "\xEF\xBB\xBF[KODU]\r\nIndex=2\r\nID=3\r\nCaption=Kodu\r\nFieldName=KODU\r\nVisible=1\r\n"
                            "[ADI]\r\nIndex=8\r\nID=9\r\nCaption=Adı\r\nFieldName=ADI\r\nVisible=1\r\n");
    GridDesign d;
    EXPECT_EQ(d.load(c.gridDesign), "");
    ASSERT_EQ(d.columns.size(), 2);
    EXPECT_EQ(d.columns[0].fieldName, "KODU");
    EXPECT_EQ(d.columns[1].caption, "Adı");
}

TEST(RprConversion, ARulerOnTheLastLineConvertsNothing)
{
    // A ruler with no line after it throws, and a listing without any ruler gives an empty grid
    // design.
    EXPECT_THROW(convertRprLines({"SELECT 1", "A", "-----"}, "a.rpr"), AppError);
    EXPECT_TRUE(convertRprLines({"SELECT 1", "A LIST"}, "a.rpr").gridDesign.isEmpty());
}

TEST(Prettify, FieldNamesBecomeWords)
{
    // Names are lowered, underscores become spaces and each word's first letter is raised.
    EXPECT_EQ(prettifiedName("URUN_ADI"), "Urun Adi");
    EXPECT_EQ(prettifiedName("SATIR_SAYISI_2"), "Satir Sayisi 2");
    // A letter outside a..z stays as lowering made it.
    EXPECT_EQ(prettifiedName("ÇAY_ADI"), "çay Adi");
}

}  // namespace
