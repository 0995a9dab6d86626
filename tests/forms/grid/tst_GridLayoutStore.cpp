// Layouts saved, read back, laid over the design, and ignored when the file is damaged.

#include "forms/grid/GridLayoutStore.h"
#include "platform/IniFile.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace grid;

namespace {

// The design layout as the form has it in code, each column given as field, caption, width and
// visibility, with NOTU hidden.
GridLayout design()
{
    GridLayout layout;
    layout.columns = {
        {"ID", "No", 40, true}, {"ADI", "Adı", 150, true}, {"TUTAR", "Tutar, TL", 80, true}, {"NOTU", "Not", 200, false}};
    return layout;
}

// A user layout that differs from the design in everything the store keeps: column order, two
// widths, ID hidden and NOTU shown, two sort keys with TUTAR descending, and grouping by ADI.
GridLayout userLayout()
{
    GridLayout layout;
    layout.columns = {
        {"TUTAR", "Tutar, TL", 95, true}, {"ID", "No", 40, false}, {"ADI", "Adı", 170, true}, {"NOTU", "Not", 200, true}};
    layout.sorting = {{"TUTAR", true}, {"ADI", false}};
    layout.grouping = {"ADI"};
    return layout;
}

// Each test gets its own environment folder, and the store works on the per-user file of ADMIN
// inside it.
class GridLayoutStoreTest : public ::testing::Test {
protected:
    TestEnvironment env;
    GridLayoutStore store{layoutFilePath(env.path(), "TFConfig", "ADMIN", true)};
};

}  // namespace

// A per-user path puts the file one folder below Tnm, named after the user code; a shared path
// puts it straight in Tnm. The code "../x" becomes "_._x", so it stays a single folder name and
// cannot climb out of Tnm. The caption file is the layout path with ".ini" added.
TEST(LayoutFilePath, PerUserFolderOrSharedAndTheUserCodeStaysOneFolder)
{
    EXPECT_EQ(layoutFilePath("/opt/nv", "TFConfig", "ADMIN", true), "/opt/nv/Tnm/ADMIN/TFConfig2.tnm");
    EXPECT_EQ(layoutFilePath("/opt/nv", "TFConfig", "ADMIN", false), "/opt/nv/Tnm/TFConfig2.tnm");
    EXPECT_EQ(layoutFilePath("/opt/nv", "TFConfig", "../x", true), "/opt/nv/Tnm/_._x/TFConfig2.tnm");
    EXPECT_EQ(captionFilePath("/opt/nv/Tnm/TFConfig2.tnm"), "/opt/nv/Tnm/TFConfig2.tnm.ini");
}

// Two sections in one file load back independently, and a section that was never saved loads as
// nullopt. The text checks fix the format on disk: a column is written as field, width, visibility
// flag and then caption. The caption comes last, so its own comma survives. A descending sort key
// is written with DESC.
TEST_F(GridLayoutStoreTest, SavedLayoutComesBackAsItWasAndIsReadableText)
{
    ASSERT_TRUE(store.save("DBG", userLayout()));
    ASSERT_TRUE(store.save("DBD", design()));
    EXPECT_EQ(store.load("DBG"), userLayout());
    EXPECT_EQ(store.load("DBD"), design());
    EXPECT_EQ(store.load("RDBD"), std::nullopt);

    const QString text = readTextFile(store.file());
    EXPECT_TRUE(text.contains("[DBG]")) << text.toStdString();
    EXPECT_TRUE(text.contains("Column1=TUTAR,95,1,Tutar, TL")) << text.toStdString();
    EXPECT_TRUE(text.contains("Sort1=TUTAR DESC")) << text.toStdString();
    EXPECT_TRUE(text.contains("Group1=ADI")) << text.toStdString();
}

// A one-column layout saved over a four-column one must remove Column2 to Column4 and the old Sort
// keys. Any entry left behind would be read back into the shorter layout.
TEST_F(GridLayoutStoreTest, ShorterLayoutLeavesNoColumnsOfTheLongerOne)
{
    ASSERT_TRUE(store.save("DBG", userLayout()));
    GridLayout shorter;
    shorter.columns = {{"ADI", "Adı", 100, true}};
    ASSERT_TRUE(store.save("DBG", shorter));
    EXPECT_EQ(store.load("DBG"), shorter);
    EXPECT_FALSE(readTextFile(store.file()).contains("Column2="));
    EXPECT_FALSE(readTextFile(store.file()).contains("Sort1="));
}

// The widest layout the store takes, saved over a longer old one and read back whole.
TEST_F(GridLayoutStoreTest, WidestLayoutRoundTrips)
{
    // Every other column is hidden, so the visibility flag is checked in both states across all
    // ten thousand entries.
    GridLayout wide;
    for (int c = 0; c < 10000; ++c)
        wide.columns << GridColumnLayout{QStringLiteral("A%1").arg(c), QStringLiteral("Alan %1").arg(c), 60, c % 2 == 0};
    ASSERT_TRUE(store.save("DBG", userLayout()));
    ASSERT_TRUE(store.save("DBG", wide));
    EXPECT_EQ(store.load("DBG"), wide);
    // Two loads give equal results, so reading leaves the file as it was.
    EXPECT_EQ(store.load("DBG"), store.load("DBG"));
    EXPECT_FALSE(readTextFile(store.file()).contains("Sort1="));
}

TEST_F(GridLayoutStoreTest, CaptionListHoldsTheVisibleColumnsInLayoutOrder)
{
    ASSERT_TRUE(store.saveCaptions(userLayout()));
    EXPECT_EQ(readTextFile(captionFilePath(store.file())), "TUTAR=Tutar, TL\r\nADI=Adı\r\nNOTU=Not\r\n");
}

// Without a saved section, the merge with nullopt gives the design unchanged.
TEST_F(GridLayoutStoreTest, MissingOrDamagedLayoutGivesTheDesign)
{
    EXPECT_EQ(store.load("DBG"), std::nullopt);
    EXPECT_EQ(mergedLayout(design(), store.load("DBG")), design());

    ASSERT_TRUE(store.save("DBG", userLayout()));
    // The ini object points at the same file as the store, so each setValue changes exactly what
    // the next load reads.
    const IniFile ini(store.file());
    struct Damage {
        const char* key;
        const char* value;
    } damages[] = {{"ColumnCount", "many"},       {"Column2", "ID,wide,1,No"}, {"Column3", ""},
                   {"Column1", "TUTAR,95"},       {"ColumnCount", "9"},        {"SortCount", "-1"},
                   {"Column4", "NOTU,10,yes,Not"}};
    // Each round first saves a good section and then damages one key. Any single damage makes the
    // whole section load as nullopt rather than as part of a layout.
    for (const Damage& damage : damages) {
        ASSERT_TRUE(store.save("DBG", userLayout()));
        ASSERT_TRUE(ini.setValue("DBG", damage.key, damage.value));
        EXPECT_EQ(store.load("DBG"), std::nullopt) << damage.key << "=" << damage.value;
        EXPECT_EQ(mergedLayout(design(), store.load("DBG")), design());
    }

    QFile file(store.file());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Raw bytes with a zero byte and an unclosed section header. Subtracting 1 from sizeof drops
    // only the terminating zero and keeps the embedded one.
    static const char garbage[] = "\x00\xff\xfe garbage [DBG\nColumnCount";
    file.write(QByteArray(garbage, sizeof garbage - 1));
    file.close();
    EXPECT_EQ(store.load("DBG"), std::nullopt);
}

// The merge keeps the stored order, widths and visibility for columns the design knows. SILINDI is
// dropped from the columns, the sorting and the grouping. NOTU, which is missing from the stored
// layout, is added with the design's settings. Captions always come from the design.
TEST_F(GridLayoutStoreTest, StoredLayoutOverTheDesignKeepsOnlyKnownColumnsAndAddsNewOnes)
{
    GridLayout stored = userLayout();
    stored.columns.removeLast();                            // NOTU unknown to the file
    stored.columns.prepend({"SILINDI", "Gone", 50, true});  // a column the table lost
    stored.sorting << GridSortItem{"SILINDI", false};
    stored.grouping << "SILINDI";
    stored.columns[1].caption = "old caption";

    // Trace: the stored order SILINDI, TUTAR, ID, ADI loses SILINDI and leaves TUTAR at 95, ID
    // hidden and ADI at 170. NOTU follows, hidden at 200 as designed, and "old caption" is
    // replaced by "No".
    const GridLayout merged = mergedLayout(design(), stored);
    GridLayout expected;
    expected.columns = {
        {"TUTAR", "Tutar, TL", 95, true}, {"ID", "No", 40, false}, {"ADI", "Adı", 170, true}, {"NOTU", "Not", 200, false}};
    expected.sorting = {{"TUTAR", true}, {"ADI", false}};
    expected.grouping = {"ADI"};
    EXPECT_EQ(merged, expected);
}

// remove deletes both the layout file and its caption file, and afterwards the section loads as
// nullopt.
TEST_F(GridLayoutStoreTest, RemovingTheDesignDeletesBothFiles)
{
    ASSERT_TRUE(store.save("DBG", userLayout()));
    ASSERT_TRUE(store.saveCaptions(userLayout()));
    store.remove();
    EXPECT_FALSE(QFile::exists(store.file()));
    EXPECT_FALSE(QFile::exists(captionFilePath(store.file())));
    EXPECT_EQ(store.load("DBG"), std::nullopt);
}
