// The form's FORMLAR row: created on first open with the form's defaults and read back, the exact
// insert a SQL Server receives, the label texts and the mandatory fields.

#include "StdFormFixture.h"

#include "data/TNovartaDB.h"
#include "data/dataset/DataSet.h"
#include "data/dataset/Field.h"
#include "forms/stdform/FormValues.h"
#include "platform/SilentAbort.h"
#include "support/QtPrinters.h"
#include "support/RecordingEngine.h"

#include <gtest/gtest.h>

namespace {

// Builds the identity of a stock list form. Its mixed-case name "FStok" is looked up below as
// 'FSTOK'. Its limit, captions, table, filter, order and date settings are the defaults a missing
// FORMLAR row is made from.
FormIdentity stockForm(bool maximised)
{
    FormIdentity f;
    f.formName = "FStok";
    f.caption = "Stok Kartları";
    f.maximised = maximised;
    f.width = 900;
    f.height = 600;
    f.stdKayitCaption = "Stok Kartı";
    f.listEditing = true;
    f.tableName = "STOK";
    f.filter = "AKTIF=1";
    f.order = "ADI";
    f.dateBarCaption = "TARIH";
    f.dateRangeCode = 3;
    f.listLimit = "250";
    return f;
}

TEST(FormValues, MissingRowIsCreatedWithTheFormsDefaultsAndReadBack)
{
    StdFormFixture f;
    // The fixture's database holds no FSTOK row, so this first read inserts one from stockForm's
    // defaults and reads that row back into v.
    const FormValues v = ReadFormValues(f.s.db(), stockForm(false));
    EXPECT_EQ(f.value("SELECT COUNT(*) FROM FORMLAR WHERE FORMADI='FSTOK'").toInt(), 1);
    EXPECT_EQ(v.FormMaxKayitSayisi, "250");
    EXPECT_EQ(v.CTSG, "Stok Kartları");
    EXPECT_EQ(v.CTSR, "Stok Kartı");
    EXPECT_EQ(v.CTSD, "Stok Kartları") << "the same caption as the list's stays the list's";
    EXPECT_TRUE(v.listEditing);
    EXPECT_FALSE(v.detailEditing);
    // The date filter is on here because a date field is given; RowSettingsAreRead shows a row
    // without one leaves it off.
    EXPECT_TRUE(v.TarihFiltresiAktif);
    EXPECT_EQ(v.TarihFilitrelemeAlani, "TARIH");
    EXPECT_EQ(v.TarihAraligi, 3);
    EXPECT_FALSE(v.maximised);
    EXPECT_EQ(v.width, 900);
    EXPECT_EQ(v.height, 600);
    EXPECT_TRUE(v.TasarimAktif);

    // A second read of the same form must find the row that the first read wrote.
    ReadFormValues(f.s.db(), stockForm(false));
    EXPECT_EQ(f.value("SELECT COUNT(*) FROM FORMLAR WHERE FORMADI='FSTOK'").toInt(), 1) << "read, not created again";
}

TEST(FormValues, FormMaximisedWhenCreatedComesBackMaximised)
{
    StdFormFixture f;
    EXPECT_TRUE(ReadFormValues(f.s.db(), stockForm(true)).maximised);
    // The maximised window state is stored in the created row as WSTATE 2.
    EXPECT_EQ(f.value("SELECT WSTATE FROM FORMLAR WHERE FORMADI='FSTOK'").toInt(), 2);
}

TEST(FormValues, RowSettingsAreRead)
{
    StdFormFixture f;
    // The row exists before the read, so nothing is created and every value comes from these
    // columns: TASARIMAKTIF is NULL, WIDTH is 50 and no date field is given.
    f.run(
        "INSERT INTO FORMLAR (FORMADI, TASARIMAKTIF, KAYITSAYFASIAKTIF, WSTATE, WIDTH, HEIGHT, LBASLIK, KBASLIK, "
        "DBASLIK, DETAYTABLO, DETAYKEY, MASTERKEY, TABALAN, TABGENISLIK, TABS, ZORUNLUALAN, ETIKETLER) VALUES "
        "('FSTOK', NULL, 1, 0, 50, 700, 'Liste', 'Kayıt', 'Detay', 'STOKD', 'STOKID', 'STOKID', 'GRUP', 120, "
        "'A\nB', 'ADI,KODU,', 'lblAdi=Adı;')");
    const FormValues v = ReadFormValues(f.s.db(), stockForm(false));
    EXPECT_TRUE(v.TasarimAktif) << "NULL counts as on";
    EXPECT_TRUE(v.KayitSayfasiAktif);
    EXPECT_EQ(v.width, 0) << "a width of 100 or less keeps the design size";
    EXPECT_EQ(v.CTSR, "Kayıt");
    EXPECT_EQ(v.CTSD, "Detay");
    EXPECT_EQ(v.DETAYTABLO, "STOKD");
    EXPECT_EQ(v.FilitrelemeAlani, "GRUP");
    EXPECT_EQ(v.TabGenisligi, 120);
    EXPECT_EQ(v.ZorunluAlan, "ADI,KODU,");
    EXPECT_FALSE(v.TarihFiltresiAktif);
}

TEST(FormValues, SqlServerReceivesTheInsertText)
{
    StdFormFixture f;
    // The connection string names a SQL Server, so the text built is the server's, with
    // WITH(NOLOCK). RecordingEngine keeps each statement it is sent and is given three queued
    // answers: an empty FORMADI result, an empty result and the empty FORMADI result again.
    TNovartaDB server;
    server.setConnectionString("Provider=SQLOLEDB.1;Initial Catalog=OTEL;Data Source=srv");
    auto log = RecordingEngine::install(server);
    db::ResultSet empty;
    empty.columns.append(db::ColumnInfo{"FORMADI", db::FieldKind::WideString, 100});
    log->answers << QVector<db::ResultSet>{empty} << QVector<db::ResultSet>{db::ResultSet{}} << QVector<db::ResultSet>{empty};
    ReadFormValues(server, stockForm(true));
    // Only statements naming FORMLAR are compared, so other statements sent along the way do not
    // shift the indexes.
    const QStringList sent = log->statements.filter("FORMLAR");
    ASSERT_GE(sent.size(), 2);
    EXPECT_EQ(sent[0], "SELECT * FROM FORMLAR WITH(NOLOCK) WHERE FORMADI='FSTOK'");
    // In the insert, the list limit 250 goes in unquoted, and list and detail editing become
    // LGIRIS 1 and DGIRIS 0. Maximised is written as WSTATE 2, ECOLUMNS as an empty string and the
    // date range code as two digits, 03.
    EXPECT_EQ(sent[1],
              "INSERT INTO FORMLAR (FORMADI, TASARIMAKTIF,CAPTION, WSTATE, MAXKAYIT, LBASLIK, KBASLIK, DBASLIK, LGIRIS, "
              "DGIRIS, ETABLENAME, EFILTER, ECOLUMNS, EORDER,WIDTH,HEIGHT,TARIHALANI,TARIHARALIGI )VALUES ('FSTOK',1,"
              "'Stok Kartları',2,250,'Stok Kartları','Stok Kartı','Stok Kartları',1,0,'STOK','AKTIF=1','','ADI',900,600,"
              "'TARIH',03)");
}

TEST(FormValues, EtiketlerPartsInOrder)
{
    // Parts split at ';' and each part at its first '='. "bozuk" has no '=' and "=x" has no name,
    // so both are dropped. A later '=' stays in the value, an empty value comes back as a null
    // QString, and the empty piece after the last ';' adds nothing.
    const auto parts = parseEtiketler("lblAdi=Adı;lblKod=Kodu = Numara;bozuk;=x;lblSon=;");
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0], qMakePair(QString("lblAdi"), QString("Adı")));
    EXPECT_EQ(parts[1], qMakePair(QString("lblKod"), QString("Kodu = Numara")));
    EXPECT_EQ(parts[2], qMakePair(QString("lblSon"), QString()));
}

class MandatoryFields : public ::testing::Test {
protected:
    // KISI's one row has ADI filled and SOYADI NULL. SOYADI gets a display label so that the
    // message below can be checked against it.
    MandatoryFields()
    {
        f.run("CREATE TABLE KISI (ID INTEGER PRIMARY KEY, ADI NVARCHAR(20), SOYADI NVARCHAR(20))");
        f.run("INSERT INTO KISI VALUES (1, 'Ali', NULL)");
        ds.setConnection(&f.s.db());
        ds.setCommandText("SELECT * FROM KISI");
        ds.open();
        ds.fieldByName("SOYADI")->def().displayLabel = "Soyadı";
    }
    StdFormFixture f;
    db::DataSet ds;
};

TEST_F(MandatoryFields, WholeNamesAreMarked)
{
    markRequiredFields(ds, mandatoryFields("ADI,"));
    EXPECT_TRUE(ds.fieldByName("ADI")->def().required);
    EXPECT_FALSE(ds.fieldByName("SOYADI")->def().required) << "ADI is not a part of SOYADI's name";
}

TEST_F(MandatoryFields, EmptyFieldStopsWithItsDisplayLabel)
{
    // A name with no field, NOSUCH, is passed over, and the filled ADI passes.
    EXPECT_NO_THROW(ZorunluAlanKontrol(ds, mandatoryFields("ADI,NOSUCH,")));
    // SOYADI is NULL, so the check shows one dialog naming the field by its display label, then
    // throws SilentAbort.
    EXPECT_THROW(ZorunluAlanKontrol(ds, mandatoryFields("ADI,SOYADI,")), SilentAbort);
    ASSERT_EQ(f.s.dialogs.texts().size(), 1);
    EXPECT_EQ(f.s.dialogs.texts()[0], "Soyadı Alanı Doldurulması Zorunludur. Lütfen Kaydetmeden Önce Bu Alanı Doldurunuz");
}

}  // namespace
