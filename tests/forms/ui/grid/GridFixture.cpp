/*
 * Sets up the grid tests' LISTE table in a SQLite file under the test environment and gives the
 * dataset the fields the grid shows. SetUp creates the file, the table and the dataset's
 * connection; fill inserts generated rows in one transaction; openDataSet declares the fields with
 * captions and formats, then opens the dataset. fill runs before openDataSet so the opened dataset
 * sees the rows.
 */
#include "GridFixture.h"

using db::FieldKind;

void GridFixture::SetUp()
{
    ensureWidgetApplication();
    connection.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1").arg(env.path("grid.sqlite")));
    connection.execute(
        "CREATE TABLE LISTE (ID INTEGER PRIMARY KEY, AD NVARCHAR(30), GRUP NVARCHAR(10), TUTAR FLOAT, "
        "ADET INTEGER, TARIH DATETIME, AKTIF BIT)");
    list.setConnection(&connection);
    list.eTableName = "LISTE";
}

void GridFixture::fill(int rows)
{
    // All inserts share one transaction, committed once at the end.
    connection.beginTrans();
    for (int i = 1; i <= rows; ++i)
        connection.execute(
            "INSERT INTO LISTE (ID, AD, GRUP, TUTAR, ADET, TARIH, AKTIF) VALUES (:id, :ad, :grup, :tutar, :adet, :tarih, :aktif)",
            {{"id", i},
             {"ad", QStringLiteral("Kayıt %1").arg(i, 4, 10, QLatin1Char('0'))},
             {"grup", QString(QChar('A' + (i - 1) % 3))},
             {"tutar", i * 1.5},
             {"adet", i},
             {"tarih", QStringLiteral("2026-03-%1 10:00:00").arg(1 + (i - 1) % 28, 2, 10, QLatin1Char('0'))},
             {"aktif", i % 2}});
    connection.commitTrans();
}

void GridFixture::openDataSet()
{
    // The order is set before open so the rows come back sorted by ID.
    list.eOrder = "ID";
    list.addField({.name = "ID", .kind = FieldKind::Integer, .displayLabel = "No"});
    list.addField({.name = "AD", .kind = FieldKind::WideString, .size = 30, .displayLabel = "Adı"});
    list.addField({.name = "GRUP", .kind = FieldKind::WideString, .size = 10, .displayLabel = "Grup"});
    list.addField({.name = "TUTAR", .kind = FieldKind::Float, .displayLabel = "Tutar", .displayFormat = "#,##0.00"});
    list.addField({.name = "ADET", .kind = FieldKind::Integer, .displayLabel = "Adet"});
    // TARIH stays in the dataset but is hidden in the grid.
    list.addField({.name = "TARIH", .kind = FieldKind::DateTime, .visible = false});
    list.addField({.name = "AKTIF", .kind = FieldKind::Boolean, .displayLabel = "Aktif"});
    list.open();
}
