// The stock list of a company database as a user sees it, for looking at on a real screen: with
// NOVARTA_STDFORM_SHOTS set to a folder it runs the user's steps on the display and stores a
// picture of the whole screen after each one. Without it there is nothing to look at and it skips.

#include "StdFormUiFixture.h"

#include "data/TDDSet.h"
#include "data/dataset/Field.h"
#include "forms/ui/grid/FilterRow.h"
#include "forms/ui/grid/GridWidget.h"
#include "support/WidgetApp.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QToolTip>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A list form on the STOK table for the screenshots. The constructor sets the object name, title,
// table, sort field and ZorunluAlan before any show, so opening the form already uses them.
// ZorunluAlan holds "ADI,", so saving without a name is stopped, which the "4-mandatory" step
// pictures.
class StockList : public TFStdDev {
public:
    StockList()
    {
        setObjectName("FStok");
        setWindowTitle("Stok Kartları");
        tDBG->eTableName = "STOK";
        tDBG->eOrder = "STOKID";
        ZorunluAlan = "ADI,";
    }

protected:
    // The standard editors and a unit box whose list is the constants of its section.
    void buildRecordEditors() override
    {
        // The base editors are built first, so the unit box is added as the last row of LC, below
        // them.
        TFStdDev::buildRecordEditors();
        auto* unit = new QComboBox;
        unit->setObjectName("cbBirim");
        // These two properties tell the lookup which constants list and field the box uses. A box
        // with the same properties opens its constants on F3 in the ConstantsLookup test.
        unit->setProperty("listDataSet", "TSABITLER");
        unit->setProperty("dataField", "BIRIM");
        LC->addRow("Birim (sabitlerden)", unit);
    }
    void setupFields() override
    {
        // Pairs of field name and display label. The labels are what the grid headers and the
        // mandatory-field message show in the pictures.
        const char* labels[][2] = {{"STOKID", "No"},
                                   {"ADI", "Stok Adı"},
                                   {"KODU", "Stok Kodu"},
                                   {"BARKOD", "Barkod"},
                                   {"STOKGRUPID", "Grup"},
                                   {"BIRIM", "Birim"},
                                   {"SATISFIYATI", "Satış Fiyatı"},
                                   {"KDVORAN", "KDV Oranı"},
                                   {"EK5", "Ek 5"},
                                   {"POSTURU", "POS Türü"},
                                   {"AKTIF", "Aktif"}};
        // findField returns null for a field the table lacks, so a missing field is skipped
        // instead of failing the run.
        for (const auto& l : labels)
            if (db::Field* f = tDBG->findField(l[0]))
                f->def().displayLabel = QString::fromUtf8(l[1]);
    }
};

// Stores one picture of the whole primary screen, because grabWindow(0) takes the desktop and not
// just the form.
void shot(const QString& folder, const QString& name)
{
    // The 400 ms wait runs the event loop so that shows, popups and tooltips are painted before
    // the grab.
    QTest::qWait(400);
    // The folder is joined with "/" and ".png" is appended. A failed save is not checked.
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + "/" + name + ".png");
}

TEST(StdFormOnScreen, StockListStepByStep)
{
    const QString folder = qEnvironmentVariable("NOVARTA_STDFORM_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set NOVARTA_STDFORM_SHOTS to a folder and run on a display to look at the form";
    ensureWidgetApplication();
    // mkpath also creates any missing parent folders, so a nested path given in the variable still
    // works.
    QDir().mkpath(folder);
    StdFormUiFixture f;
    const char* names[] = {"Çay",
                           "Türk Kahvesi",
                           "Ayran",
                           "Maden Suyu",
                           "Portakal Suyu",
                           "Limonata",
                           "Kola",
                           "Gazoz",
                           "Ihlamur",
                           "Sahlep",
                           "Sıcak Çikolata",
                           "Espresso",
                           "Latte",
                           "Cappuccino",
                           "Mercimek Çorbası",
                           "Ezogelin Çorbası",
                           "Adana Kebap",
                           "Urfa Kebap",
                           "İskender",
                           "Lahmacun",
                           "Pide",
                           "Künefe",
                           "Baklava",
                           "Sütlaç",
                           "Kazandibi"};
    // Rows get ids 1 to 25. For id 7: KODU "S0007" (zero-padded to 4 digits), price 15 + 7 × 7.5 =
    // 67.5, POSTURU "B". POSTURU is "B" for ids 1 to 14 and "M" for ids 15 to 25.
    int id = 0;
    for (const char* name : names) {
        ++id;
        // The names go into the SQL text unescaped. That works here because no name holds an
        // apostrophe.
        f.run(QString("INSERT INTO STOK (STOKID, ADI, KODU, BIRIM, SATISFIYATI, KDVORAN, POSTURU, AKTIF) "
                      "VALUES (%1, '%2', 'S%3', 'Adet', %4, 10, '%5', 1)")
                  .arg(id)
                  .arg(QString::fromUtf8(name))
                  .arg(id, 4, 10, QChar('0'))
                  .arg(15 + id * 7.5)
                  .arg(id < 15 ? "B" : "M"));
    }
    auto form = std::make_unique<StockList>();
    form->show();
    shot(folder, "1-list");

    // With "Adana" in the ADI filter the list narrows before the shot. clear() then gives back all
    // 25 rows for the next steps.
    form->listGrid()->filterRow()->setFilterText("ADI", "Adana");
    shot(folder, "2-filter");
    form->listGrid()->filterRow()->clear();

    // A new record with only KODU filled, so the following save meets the empty mandatory name.
    form->action("AEkle")->trigger();
    form->findChild<QLineEdit*>("KODU")->setText("S0099");
    shot(folder, "3-record");
    form->action("AKaydet")->trigger();  // the name is missing: the message stays
    shot(folder, "4-mandatory");
    form->findChild<QLineEdit*>("ADI")->setText("Tavuk Şiş");
    auto* unit = form->findChild<QComboBox*>("cbBirim");
    // Tooltips normally appear only on hover. Here it is shown by hand, just under the box (x 10,
    // y at its height), so the F3 hint is in the picture.
    QToolTip::showText(unit->mapToGlobal(QPoint(10, unit->height())), unit->toolTip(), unit);
    shot(folder, "4b-constants-hint");
    // Ctrl+Insert on the record page saves the filled row and opens a new empty one, as the
    // Ctrl+Insert test in the other file checks.
    QTest::keyClick(form->findChild<QLineEdit*>("ADI"), Qt::Key_Insert, Qt::ControlModifier);
    shot(folder, "4c-ctrl-insert");
    // The answer is queued before the cancel, because the cancel's question takes its answer from
    // this queue.
    f.s.dialogs.answers.enqueue(true);  // leave the new row unsaved
    form->BtnVazgecClick();
    // Record 2 is duplicated and saved. Closing and destroying the form then makes the next
    // instance a real reopening.
    form->listDataSet().setRecNo(2);
    form->action("ACogalt")->trigger();
    shot(folder, "5-duplicate");
    form->action("AKaydet")->trigger();
    form->action("Kapat")->trigger();
    form.reset();
    form = std::make_unique<StockList>();
    form->show();
    shot(folder, "6-reopened");
    form->action("ASil")->trigger();  // the question is scripted: "No"
    shot(folder, "7-after-delete-question");
    auto* more = form->findChild<QToolButton*>("btnDiger");
    // The menu pops up directly below the button, as a click would place it.
    more->menu()->popup(more->mapToGlobal(QPoint(0, more->height())));
    shot(folder, "8-more-menu");
    // The menu is hidden so it does not stay on screen over the windows pictured next.
    more->menu()->hide();
    form.reset();

    // The FORMLAR row turns on the date bar on TARIH and tabs on GRUP. In the C++ string "\n" is a
    // real newline, and it separates the tab names "Mutfak" and "Bar". Each tab is 110 wide.
    f.run("CREATE TABLE HAREKET (HAREKETID INT PRIMARY KEY, TARIH DATETIME, GRUP NVARCHAR(10), ACIKLAMA NVARCHAR(60))");
    f.run(
        "INSERT INTO HAREKET VALUES (1, '2026-12-14', 'Mutfak', 'Sabah teslimatı'), (2, '2026-12-01', 'Bar', "
        "'Ay başı sayımı'), (3, '2026-12-14', 'Bar', 'Akşam servisi')");
    f.run(
        "INSERT INTO FORMLAR (FORMADI, LBASLIK, TARIHALANI, TARIHARALIGI, TABALAN, TABS, TABGENISLIK) "
        "VALUES ('FHAREKET', 'Hareketler', 'TARIH', 2, 'GRUP', 'Mutfak\nBar', 110)");
    // A plain TFStdDev is enough here. The object name "FHareket" matches the 'FHAREKET' FORMLAR
    // row written just above, and the table is set before show so the list opens on it.
    TFStdDev movements;
    movements.setObjectName("FHareket");
    movements.setWindowTitle("Hareketler");
    movements.listDataSet().eTableName = "HAREKET";
    movements.show();
    shot(folder, "9-date-bar-and-tabs");
    movements.close();

    f.run("CREATE TABLE SIPARIS (SIPARISID INT PRIMARY KEY, MASA NVARCHAR(10), GARSON NVARCHAR(30), NOTU NVARCHAR(60))");
    f.run(
        "CREATE TABLE SIPARISSATIR (SIPARISSATIRID INT PRIMARY KEY, SIPARISID INT, URUN NVARCHAR(40), "
        "ADET FLOAT, NOTU NVARCHAR(60))");
    f.run("INSERT INTO SIPARIS VALUES (1, 'Masa 4', 'Ayşe', 'Pencere kenarı'), (2, 'Bahçe 2', 'Mehmet', NULL)");
    f.run(
        "INSERT INTO SIPARISSATIR VALUES (1, 1, 'Mercimek Çorbası', 2, 'Limonlu'), (2, 1, 'Adana Kebap', 1, "
        "'Acılı'), (3, 1, 'Ayran', 3, NULL), (4, 2, 'Künefe', 2, NULL)");
    TFStdDev order;
    order.setObjectName("FSiparis");
    order.setWindowTitle("Siparişler");
    order.listDataSet().eTableName = "SIPARIS";
    // The lines follow the order's current row: ":SIPARISID" in the filter takes its value from
    // the master's SIPARISID. `lines` is declared after `order`, so it is destroyed first and
    // leaves order's children before order would delete it.
    TDDSet lines(&order);
    lines.eTableName = "SIPARISSATIR";
    lines.eMasterDetayFilter = "SIPARISID=:SIPARISID";
    lines.setMasterSource(&order.listDataSet());
    // SettRec attaches the lines as the record page's grid, so editing an order shows its lines.
    order.SettRec(&lines);
    order.show();
    // AYenile opens the current order (order 1) on the record page with its three lines.
    order.action("AYenile")->trigger();
    shot(folder, "10-record-grid");
    order.action("AEkle")->trigger();
    // The new line's values are set on the detail dataset directly, not through editors, so the
    // picture shows the row as the grid displays it.
    lines.fieldByName("URUN")->setValue("Sütlaç");
    lines.fieldByName("ADET")->setValue(1);
    shot(folder, "11-record-grid-new-line");
    order.action("AKaydet")->trigger();
}

}  // namespace
