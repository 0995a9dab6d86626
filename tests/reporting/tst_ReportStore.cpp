// A report definition written to and read from the local library, on real SQLite files.
#include "LibraryFixture.h"

#include "platform/AppError.h"
#include "reporting/library/ReportSync.h"
#include "reporting/sql/ReportSql.h"

#include <gtest/gtest.h>

using namespace reporting;

namespace {

// Writes report definitions into the local library of a LibraryFixture on real SQLite files and
// reads them back through TNvrReportDesigner. Every stream and field is checked to survive, with
// views written only by a definition loaded with them. Streams shorter than ten bytes are checked
// to be dropped, on save and in CopyFrom. The tests also cover refused saves, missing reports,
// GUID case, quoting of legacy file names, a central-only report copied down, and table recreation
// by maintenance. bytes returns n copies of c, which gives exact stream lengths around the
// threshold.
QByteArray bytes(int n, char c = 'x')
{
    return QByteArray(n, c);
}

TEST(ReportStore, EveryStreamAndFieldSurvivesSaveAndLoad)
{
    LibraryFixture f;
    auto written = f.newReport("Ürün Satışları", "{6C1D2A10-4E6B-4B7E-9A51-2D0C1F3A8B02}");
    written->setKeyFields("STOKID");
    written->setRprName("stok.rpr");
    written->setGridStyleName("Mavi");
    written->setDefaultReportType(tnvrRTExcel);
    written->FastReportDesign() = "<report version=\"1\"/>";
    written->PreviewDesign() = "[PageSetup]\r\nLandscape=1\r\n";
    written->PivotDesign() = "pivot document bytes";
    written->SaveReport();  // a new definition loaded for nothing writes no views
    written->setNew(false);

    // A fresh designer on the same connection reads the row back. isDesigned being false
    // afterwards shows that loading does not count as a change.
    TNvrReportDesigner read;
    read.setCnn(&f.local());
    ASSERT_TRUE(read.LoadReport(written->ReportId(), true));
    EXPECT_EQ(read.ReportCaption(), "Ürün Satışları");
    EXPECT_EQ(read.MasterGuid(), written->MasterGuid());
    EXPECT_EQ(read.KeyFields(), "STOKID");
    EXPECT_EQ(read.RprName(), "stok.rpr");
    EXPECT_EQ(read.GridStyleName(), "Mavi");
    EXPECT_EQ(read.DefaultReportType(), tnvrRTExcel);
    EXPECT_EQ(read.ReportSql(), "SELECT 1 AS A");
    EXPECT_EQ(read.Aktif_Modul, 8);
    EXPECT_EQ(read.GridDesignStream(), written->GridDesignStream());
    EXPECT_EQ(read.FastReportDesign(), written->FastReportDesign());
    EXPECT_EQ(read.PreviewDesign(), written->PreviewDesign());
    EXPECT_EQ(read.PivotDesign(), written->PivotDesign());
    EXPECT_FALSE(read.isDesigned());

    // Views and their captions are written by a definition loaded with them.
    for (int n = 1; n <= 5; ++n) {
        // For n = 3 this writes "[A]\r\nWidth=103\r\n", so each view differs from the others.
        read.Preview(n) = "[A]\r\nWidth=" + QByteArray::number(100 + n) + "\r\n";
        read.setPreviewCaption(n, "Görünüm " + QString::number(n));
    }
    read.SaveReport();
    TNvrReportDesigner again;
    again.setCnn(&f.local());
    ASSERT_TRUE(again.LoadReport(read.ReportId(), true));
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(again.Preview(n), read.Preview(n)) << n;
        EXPECT_EQ(again.PreviewCaption(n), "Görünüm " + QString::number(n)) << n;
    }
    // A definition loaded without its views leaves the stored ones alone.
    TNvrReportDesigner designing;
    designing.setCnn(&f.local());
    // The false argument loads without views. Saving then must keep VIEW3_TITLE as the previous
    // save left it.
    ASSERT_TRUE(designing.LoadReport(read.ReportId(), false));
    designing.SaveReport();
    EXPECT_EQ(f.value(f.local(), "SELECT VIEW3_TITLE FROM ZUVAZUZADI..RT_REPORTS").toString(), "Görünüm 3");
}

TEST(ReportStore, StreamsBelowTenBytesAreStoredAsNull)
{
    LibraryFixture f;
    struct Case {
        int size;
        bool stored;
    };
    // Nine bytes is stored as NULL and also clears the stream in memory to size 0, while 10 and 11
    // bytes are kept both in the row and in memory.
    for (const Case c : {Case{9, false}, Case{10, true}, Case{11, true}}) {
        auto report = f.newReport("R" + QString::number(c.size));
        report->GridDesignStream() = bytes(c.size);
        report->SaveReport();
        EXPECT_EQ(report->GridDesignStream().size(), c.stored ? c.size : 0) << c.size;
        const QVariant stored = f.value(f.local(), "SELECT GRIDDESIGN FROM ZUVAZUZADI..RT_REPORTS WHERE TITLE = 'R"
                                                       + QString::number(c.size) + "'");
        EXPECT_EQ(stored.isNull(), !c.stored) << c.size;
    }
}

// Only streams longer than ten bytes are taken: 11 and 12 bytes are copied, and the 10-byte
// FastReport design leaves the target's own one. The caption comes across, the preview caption
// does not, and the target ends up marked designed.
TEST(ReportStore, CopyTakesOnlyStreamsAboveTenBytes)
{
    TNvrReportDesigner source, target;
    source.GridDesignStream() = bytes(11, 'g');
    source.FastReportDesign() = bytes(10, 'f');
    source.Preview(2) = bytes(12, 'v');
    target.FastReportDesign() = "own design of the target";
    source.setReportCaption("Kaynak");
    source.setPreviewCaption(1, "not copied");
    target.CopyFrom(source);
    EXPECT_EQ(target.GridDesignStream(), bytes(11, 'g'));
    EXPECT_EQ(target.FastReportDesign(), "own design of the target");
    EXPECT_EQ(target.Preview(2), bytes(12, 'v'));
    EXPECT_EQ(target.ReportCaption(), "Kaynak");
    EXPECT_EQ(target.PreviewCaption(1), "");
    EXPECT_TRUE(target.isDesigned());
}

// Setting values equal to the ones already held does not mark the definition. Only a different SQL
// text does.
TEST(ReportStore, ChangeTrackingOnlyOnRealChanges)
{
    TNvrReportDesigner r;
    r.setReportCaption("");
    r.SetReportSql("");
    EXPECT_FALSE(r.isDesigned());
    r.SetReportSql("SELECT 1");
    EXPECT_TRUE(r.isDesigned());
}

// A module of -1 and a definition marked not-new that has no row both throw AppError, and the
// final count shows neither wrote a row.
TEST(ReportStore, RefusedSavesWriteNothing)
{
    LibraryFixture f;
    auto noModule = f.newReport("A");
    noModule->Aktif_Modul = -1;
    EXPECT_THROW(noModule->SaveReport(), AppError);
    auto gone = f.newReport("B");
    gone->setNew(false);
    EXPECT_THROW(gone->SaveReport(), AppError);
    EXPECT_EQ(f.count(f.local(), "SELECT COUNT(*) FROM ZUVAZUZADI..RT_REPORTS"), 0);
}

// An unknown GUID returns false without clearing what the object held, and shows exactly one
// message.
TEST(ReportStore, LoadingAMissingReportKeepsTheObject)
{
    LibraryFixture f;
    auto report = f.newReport("Kalır");
    QUuid other;
    NewGuid(other);
    EXPECT_FALSE(report->LoadReport(other, true));
    EXPECT_EQ(report->ReportCaption(), "Kalır");
    EXPECT_EQ(f.s.dialogs.texts(), QStringList({"Rapor yüklemedi. (Rapor Yok)"}));
}

TEST(ReportStore, GuidsAreWrittenBracedUpperCaseAndFoundInAnyCase)
{
    LibraryFixture f;
    const QString lower = "{6c1d2a10-4e6b-4b7e-9a51-2d0c1f3a8b99}";
    // The row is stored with a lower-case GUID. Loading it and saving must update that same row,
    // which the count of 1 confirms, rather than insert an upper-case twin.
    f.addNode(f.local(), "ZUVAZUZADI", lower, "", "Küçük harf");
    TNvrReportDesigner r;
    r.setCnn(&f.local());
    ASSERT_TRUE(r.LoadReport(guidOf(lower), true));
    r.setReportCaption("Yeni başlık");
    r.SaveReport();
    EXPECT_EQ(f.count(f.local(), "SELECT COUNT(*) FROM ZUVAZUZADI..RT_REPORTS"), 1);
    EXPECT_EQ(f.value(f.local(), "SELECT TITLE FROM ZUVAZUZADI..RT_REPORTS").toString(), "Yeni başlık");

    auto made = f.newReport("Yeni");
    made->SaveReport();
    const QString stored =
        f.value(f.local(), "SELECT [GUID] FROM ZUVAZUZADI..RT_REPORTS WHERE TITLE = 'Yeni'").toString();
    EXPECT_EQ(stored, guidText(made->ReportId()));
    EXPECT_EQ(stored, stored.toUpper());
    EXPECT_EQ(stored.size(), 38);
}

// RPRNAME is matched whole and quoted. The apostrophe name is found, the prefix "o'neil" is not,
// and a name carrying its own quote and OR clause matches nothing and leaves the one row in place.
TEST(ReportStore, LegacyFileNamesAreQuotedAndComparedWhole)
{
    LibraryFixture f;
    auto report = f.newReport("Eski");
    report->setRprName("o'neil.rpr");
    report->SaveReport();
    EXPECT_NE(TNvrReportDesigner::GetByRprName(8, &f.local(), "o'neil.rpr", kLocalLibrary, true), nullptr);
    EXPECT_EQ(TNvrReportDesigner::GetByRprName(8, &f.local(), "o'neil", kLocalLibrary, true), nullptr);
    EXPECT_EQ(TNvrReportDesigner::GetByRprName(8, &f.local(), "x' OR '1'='1", kLocalLibrary, true), nullptr);
    EXPECT_EQ(f.count(f.local(), "SELECT COUNT(*) FROM ZUVAZUZADI..RT_REPORTS"), 1);
}

TEST(ReportStore, AReportOnlyTheCentralLibraryHasIsCopiedDown)
{
    LibraryFixture f;
    const QString guid = "{6C1D2A10-4E6B-4B7E-9A51-2D0C1F3A8C01}";
    f.addNode(f.central, "STD_REPORTS", guid, "", "Merkez raporu");
    f.central.execute("UPDATE STD_REPORTS..RT_REPORTS SET RPRNAME = 'kasa.rpr', VIEW1_TITLE = 'Özet'");
    // With false the central row is not copied, so nothing is found. With true it is copied into
    // the local library and returned as a saved local definition, together with its title and view
    // caption.
    EXPECT_EQ(FindReportByRprName("kasa.rpr", false, f.local(), &f.central), nullptr);
    auto found = FindReportByRprName("kasa.rpr", true, f.local(), &f.central);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->DBName(), kLocalLibrary);
    EXPECT_FALSE(found->isNew());
    EXPECT_EQ(f.value(f.local(), "SELECT TITLE FROM ZUVAZUZADI..RT_REPORTS WHERE RPRNAME = 'kasa.rpr'").toString(), "Merkez raporu");
    EXPECT_EQ(f.value(f.local(), "SELECT VIEW1_TITLE FROM ZUVAZUZADI..RT_REPORTS").toString(), "Özet");
    // Found locally from then on: the central library is not asked again.
    f.central.execute("DELETE FROM STD_REPORTS..RT_REPORTS");
    EXPECT_NE(FindReportByRprName("kasa.rpr", true, f.local(), &f.central), nullptr);
    EXPECT_EQ(f.count(f.local(), "SELECT COUNT(*) FROM ZUVAZUZADI..RT_REPORTS"), 1);
}

TEST(ReportStore, MaintenanceCreatesTheTablesOnTheEmbeddedEngine)
{
    LibraryFixture f;
    // The table is dropped so that DBBakim has to recreate it. The save afterwards proves the
    // recreated table accepts a row.
    f.local().execute("DROP TABLE ZUVAZUZADI.RT_REPORTS");
    TNvrReportDesigner::DBBakim(f.local());
    f.newReport("Geri geldi")->SaveReport();
    EXPECT_EQ(f.count(f.local(), "SELECT COUNT(*) FROM ZUVAZUZADI..RT_REPORTS"), 1);
}

}  // namespace
