/*
 * Extends the session fixture with a HESAP table of three accounts, a one-row PTARIH date table, a
 * Tsr folder for templates, and report rows built from queries. Each rows() call opens a DataSet
 * on the session connection and wraps it in DataSetRows, which the reports read.
 */
#include "ReportFixture.h"

#include "data/TNovartaDB.h"
#include "data/dataset/DataSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QStringList accountTables()
{
    return {QStringLiteral("CREATE TABLE HESAP (ID INTEGER PRIMARY KEY, GRUP NVARCHAR(5), ALT NVARCHAR(5), KODU NVARCHAR(10), "
                           "ADI NVARCHAR(30), TUTAR MONEY, BORC FLOAT, ALACAK FLOAT, ADET BIGINT, SAAT DATETIME)"),
            QStringLiteral("CREATE TABLE PTARIH (TARIH DATETIME)"),
            QStringLiteral("INSERT INTO PTARIH VALUES ('2026-12-14 00:00:00')"),
            QStringLiteral("INSERT INTO HESAP VALUES (1,'A','X','100','Kasa',1250.5,300,100,2,'2026-12-14 08:05:00')"),
            QStringLiteral("INSERT INTO HESAP VALUES (2,'A','Y','101','Banka',10,50,80,3,'2026-12-14 09:10:00')"),
            QStringLiteral("INSERT INTO HESAP VALUES (3,'B','Y','120','Alıcılar',1000000,0,0,5000000000,'2026-12-14 10:15:00')")};
}

}  // namespace

ReportFixture::ReportFixture() : SessionFixture(accountTables())
{
    // The templates are written under Tsr, so this folder must exist before installTemplate or
    // installGoldenTemplate runs.
    QDir(env.path()).mkpath(QStringLiteral("Tsr"));
}

ReportFixture::~ReportFixture() = default;

QString ReportFixture::goldenFolder()
{
    return QStringLiteral(NOVARTA_TESTS_SOURCE_DIR "/text_printing/golden");
}

void ReportFixture::installTemplate(const QString& name, const QStringList& lines)
{
    QFile file(env.path(QStringLiteral("Tsr/") + name));
    file.open(QIODevice::WriteOnly);
    // Lines are joined with \n and end with one \n, the same layout that writeGolden produces and
    // readGolden strips.
    file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

void ReportFixture::installGoldenTemplate(const QString& name)
{
    // QFile::copy does not overwrite, so installing the same name twice keeps the first copy.
    QFile::copy(QDir(goldenFolder()).filePath(name), env.path(QStringLiteral("Tsr/") + name));
}

ReportRows* ReportFixture::rows(const QString& sql)
{
    auto dataSet = std::make_unique<db::DataSet>();
    dataSet->setConnection(&db());
    dataSet->setCommandText(sql);
    dataSet->open();
    // The wrapper takes the pointer before the DataSet is moved into m_dataSets. m_rows is
    // declared after m_dataSets, so the wrappers are destroyed before the data sets they point to,
    // and the returned pointer stays valid for the fixture's lifetime.
    m_rows.push_back(std::make_unique<DataSetRows>(dataSet.get()));
    m_dataSets.push_back(std::move(dataSet));
    return m_rows.back().get();
}
