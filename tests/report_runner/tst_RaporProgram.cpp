// novarta-rapor run as a process on a demo folder, as a scheduled job runs it: the listing, every
// output format read back by an outside reader, and each refusal with its reason and exit code.

#include "data/TNovartaDB.h"
#include "reporting/library/ReportLibrary.h"
#include "reporting/model/TNvrReportDesigner.h"
#include "support/OpenpyxlReader.h"
#include "support/TestSupport.h"
#include "tools/pos/DemoSetup.h"
#include "tools/pos/ToolDatabase.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The demo folder's sales report title. The listing test shows it paired with kSalesGuid, so both
// forms select the same report.
const QString kSales = QStringLiteral("Ürün Satışları");
const QString kSalesGuid = QStringLiteral("{6C1D2A10-4E6B-4B7E-9A51-2D0C1F3A8B11}");
const QString kWaitersGuid = QStringLiteral("{6C1D2A10-4E6B-4B7E-9A51-2D0C1F3A8B12}");

// exitCode stays -1 when the process timed out or did not exit normally.
struct RunResult {
    int exitCode = -1;
    QString out;
    QString err;
};

class RaporProgram : public ::testing::Test {
protected:
    // Connects the fixture's db to the demo folder's data with the report library attached. The
    // helpers below write reports, users and rights into what the program later reads.
    void SetUp() override
    {
        prepareDemoFolder();
        configureConnection(db, QString());
        reporting::attachReportLibrary(db, reporting::kLocalLibrary);
    }

    // The inherited NOVARTA_PASSWORD is always removed, so no value from the caller's shell leaks
    // in. It is set again only for a non-null password, so the default {} runs without one, while
    // an empty but non-null string sets an empty password. --folder always points at the test
    // folder.
    RunResult rapor(QStringList args, const QString& password = {})
    {
        QProcess p;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("NOVARTA_PASSWORD");
        if (!password.isNull())
            environment.insert("NOVARTA_PASSWORD", password);
        p.setProcessEnvironment(environment);
        p.start(NOVARTA_RAPOR, QStringList{"--folder", env.path()} + args);
        RunResult run;
        // Waits up to 120 s. On timeout, err carries "did not finish" and exitCode stays -1.
        if (!p.waitForFinished(120000)) {
            run.err = "did not finish";
            return run;
        }
        run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        run.out = QString::fromUtf8(p.readAllStandardOutput());
        run.err = QString::fromUtf8(p.readAllStandardError());
        return run;
    }
    // An unreadable file gives a marker text, so checks fail visibly instead of matching an empty
    // string.
    QString read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<unreadable>");
    }
    // Runs an outside tool. A timeout or non-zero exit returns a marker naming the program, which
    // no expected text contains.
    QString tool(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.start(program, args);
        return p.waitForFinished(60000) && p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput())
                                                             : QStringLiteral("<%1 failed>").arg(program);
    }
    // Adds a report row with the given GUID, title and SQL. The other columns take the fixed
    // values in the statement.
    void addReport(const QString& guid, const QString& title, const QString& sql)
    {
        db.execute(
            "INSERT INTO ZUVAZUZADI..RT_REPORTS ([GUID], MASTERGUID, TITLE, SQL, REPORTTYPE, MODULEID, ORDERNO) "
            "VALUES (:G, '', :T, :S, 1, 8, 9)",
            {{"G", guid}, {"T", title}, {"S", sql}});
    }
    // The user's code is stored as both KODU and ADI.
    void addUser(const QString& code, const QString& password, const QString& group)
    {
        db.execute("INSERT INTO [USER] (KODU, ADI, SIFRESI, GRUBU) VALUES (:K, :K, :S, :G)",
                   {{"K", code}, {"S", password}, {"G", group}});
    }
    // The INSERT … SELECT writes a RIGHTS 0 row for the group only if a report with that GUID
    // exists; an unknown GUID inserts nothing. The login test shows that such a row hides the
    // report from the group's users.
    void withdraw(const QString& group, const QString& guid)
    {
        db.execute(
            "INSERT INTO ZUVAZUZADI..RT_USERRIGHTS (USERCODE, RIGHTS, REPORTID) "
            "SELECT :G, 0, REPORTID FROM ZUVAZUZADI..RT_REPORTS WHERE [GUID] = :I",
            {{"G", group}, {"I", guid}});
    }

    TestEnvironment env;
    TNovartaDB db;
};

}  // namespace

// One line per report: the title, a tab, then the GUID, in the order shown. Nothing may go to
// stderr.
TEST_F(RaporProgram, ListsTheReportsWithTheirGuids)
{
    const RunResult run = rapor({"--list"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, kSales + "\t" + kSalesGuid + "\n" + QStringLiteral("Garson Performansı\t") + kWaitersGuid
                           + "\nBekleme Süreleri\t{6C1D2A10-4E6B-4B7E-9A51-2D0C1F3A8B13}\n"
                           + QStringLiteral("Ürün ve Garson Satışları\t{6C1D2A10-4E6B-4B7E-9A51-2D0C1F3A8B14}\n"));
    EXPECT_EQ(run.err, "");
}

// The format is chosen by the output file's extension. PDF text is checked through pdftotext.
// Plain text must end in a form feed, and HTML must hold exactly one page block. The CSV must
// start with a UTF-8 byte order mark and a quoted, semicolon-separated header with CRLF. With the
// --where filter it holds four non-empty lines: the header and three İçecek rows. XLSX is checked
// only when the Python reader exists: captions in row 5 and a datetime in A6.
TEST_F(RaporProgram, WritesEveryFormatFromTheExtension)
{
    const QString pdf = env.path("satis.pdf");
    ASSERT_EQ(rapor({"--report", kSales, "--output", pdf}).exitCode, 0);
    const QString pdfText = tool("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(pdfText.contains(kSales)) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains(QStringLiteral("Ürün : Mercimek Çorbası")));

    const QString text = env.path("satis.txt");
    ASSERT_EQ(rapor({"--report", kSalesGuid, "--output", text}).exitCode, 0);
    const QString dotMatrix = read(text);
    EXPECT_TRUE(dotMatrix.contains(QStringLiteral("Ürün Grubu : İçecek"))) << dotMatrix.toStdString();
    EXPECT_TRUE(dotMatrix.endsWith("\f"));

    const QString html = env.path("satis.html");
    ASSERT_EQ(rapor({"--report", kSales, "--output", html}).exitCode, 0);
    EXPECT_EQ(read(html).count("<div class=\"page\""), 1);
    EXPECT_TRUE(read(html).contains(QStringLiteral(">Ürün : Şalgam Suyu</div>")));

    const QString csv = env.path("satis.csv");
    ASSERT_EQ(rapor({"--report", kSales, "--where", QStringLiteral("URUN_GRUBU=İçecek"), "--output", csv}).exitCode, 0);
    QFile csvFile(csv);
    ASSERT_TRUE(csvFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(csvFile.readAll().startsWith(
        "\xEF\xBB\xBF" + QStringLiteral("\"Tarih\";\"Ürün Grubu\";\"Ürün\";\"Adet\";\"Tutar\";\r\n").toUtf8()));
    const QStringList lines = read(csv).split("\r\n", Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.filter(QStringLiteral("\"İçecek\"")).size(), 3);

    if (!PythonForWorkbooksPresent())
        GTEST_SKIP() << kNoPythonForWorkbooks;
    const QString xlsx = env.path("satis.xlsx");
    ASSERT_EQ(rapor({"--report", kSales, "--output", xlsx}).exitCode, 0);
    QString failure;
    const QJsonValue captions = ReadWithOpenpyxl(xlsx, "[c.value for c in sheet[5][:5]] + [type(sheet['A6'].value).__name__]",
                                                 &failure);
    EXPECT_EQ(QJsonDocument(captions.toArray()).toJson(QJsonDocument::Compact).toStdString(),
              R"j(["Tarih","Ürün Grubu","Ürün","Adet","Tutar","datetime"])j")
        << failure.toStdString();
}

// The day is the latest TARIH in FISARSIV. Limiting to that day gives 7 lines: the header and 6
// rows. Ending the range the day before leaves only the header, so none of the report's rows fall
// earlier.
TEST_F(RaporProgram, TheDateRangeLimitsTheFilterColumn)
{
    const QDate today = db.query("SELECT MAX(TARIH) FROM FISARSIV").rows.value(0).value(0).toDate();
    ASSERT_TRUE(today.isValid());
    const QString csv = env.path("aralik.csv");
    const QString day = today.toString("yyyy-MM-dd");
    ASSERT_EQ(rapor({"--report", kSales, "--from", day, "--to", day, "--output", csv}).exitCode, 0);
    EXPECT_EQ(read(csv).split("\r\n", Qt::SkipEmptyParts).size(), 7);
    const QString before = today.addDays(-1).toString("yyyy-MM-dd");
    ASSERT_EQ(rapor({"--report", kSales, "--to", before, "--output", csv}).exitCode, 0);
    EXPECT_EQ(read(csv).split("\r\n", Qt::SkipEmptyParts).size(), 1);  // the field names only
}

// Before the run, "OUT" becomes an existing file holding "eski rapor", and a leading "FOLDER/"
// becomes the test folder.
struct RefusalCase {
    const char* name;
    QStringList args;  // "OUT" stands for a file in the test folder
    const char* reason;
};

class RaporRefusal : public RaporProgram, public ::testing::WithParamInterface<RefusalCase> {};

// The first added report reuses the demo title kSales, which makes that title ambiguous. "Bozuk"
// has broken SQL, "Silen" deletes rows, and "Ürünler" selects a name and a price with no date
// column. Each refusal must exit 1 with "novarta-rapor: " plus the reason on stderr and nothing on
// stdout. It must leave the old file, the STOK row count and the folder free of .part files
// unchanged.
TEST_P(RaporRefusal, ExitsWithTheReasonAndLeavesTheFileAsItWas)
{
    addReport("{0D1E2F30-0000-4000-8000-000000000001}", kSales, "SELECT ADI FROM STOK");
    addReport("{0D1E2F30-0000-4000-8000-000000000002}", "Bozuk", "SELECT FROM WHERE");
    addReport("{0D1E2F30-0000-4000-8000-000000000003}", "Silen", "DELETE FROM STOK");
    addReport("{0D1E2F30-0000-4000-8000-000000000004}", "Ürünler", "SELECT ADI, SATISFIYATI FROM STOK");
    const int products = db.query("SELECT COUNT(*) FROM STOK").rows[0][0].toInt();
    const QString out = env.path("eski.csv");
    {
        QFile old(out);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("eski rapor");
    }
    QStringList args = GetParam().args;
    // The anchored patterns replace only an argument that is exactly "OUT", and only a leading
    // "FOLDER/".
    args.replaceInStrings(QRegularExpression("^OUT$"), out);
    args.replaceInStrings(QRegularExpression("^FOLDER/"), env.path() + "/");

    const RunResult run = rapor(args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("novarta-rapor: ") + QString::fromUtf8(GetParam().reason)))
        << run.err.toStdString();
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(read(out), "eski rapor");
    EXPECT_EQ(db.query("SELECT COUNT(*) FROM STOK").rows[0][0].toInt(), products);
    EXPECT_TRUE(QDir(env.path()).entryList({"*.part"}, QDir::Hidden | QDir::Files).isEmpty());
}

// Traced: "SATISFIYATI=ucuz" is refused because the field is numeric. "--from 01.01.2026" is
// refused for its format. "--from 2026-01-01" on "Ürünler" is refused because that report has no
// date field. "rapor.doc" is refused by its extension, and "yok/rapor.csv" because the folder does
// not exist.
INSTANTIATE_TEST_SUITE_P(
    Rapor, RaporRefusal,
    ::testing::Values(
        RefusalCase{"UnknownReport", {"--report", "Yok", "--output", "OUT"}, "no report Yok (see --list)"},
        RefusalCase{"AmbiguousTitle",
                    {"--report", "Ürün Satışları", "--output", "OUT"},
                    "several reports are titled Ürün Satışları: give one of their GUIDs"},
        RefusalCase{"BadSql", {"--report", "Bozuk", "--output", "OUT"}, "database error: "},
        RefusalCase{"WritingSql", {"--report", "Silen", "--output", "OUT"}, "database error: "},
        RefusalCase{"UnknownExtension", {"--report", "Ürünler", "--output", "FOLDER/rapor.doc"}, "unknown output format of "},
        RefusalCase{"UnwritableFile", {"--report", "Ürünler", "--output", "FOLDER/yok/rapor.csv"}, "cannot write "},
        RefusalCase{"FieldNotInTheResult",
                    {"--report", "Ürünler", "--where", "ADET=1", "--output", "OUT"},
                    "the report has no field ADET"},
        RefusalCase{"ValueNotOfTheFieldsType",
                    {"--report", "Ürünler", "--where", "SATISFIYATI=ucuz", "--output", "OUT"},
                    "SATISFIYATI: \"ucuz\" is not a number"},
        RefusalCase{
            "NoDateField", {"--report", "Ürünler", "--from", "2026-01-01", "--output", "OUT"}, "the report has no date field"},
        RefusalCase{
            "BadDate", {"--report", "Ürünler", "--from", "01.01.2026", "--output", "OUT"}, "--from needs a date as yyyy-mm-dd"},
        RefusalCase{"WhereWithoutEquals",
                    {"--report", "Ürünler", "--where", "SATISFIYATI", "--output", "OUT"},
                    "--where needs FIELD=VALUE"},
        RefusalCase{"NoOutput", {"--report", "Ürünler"}, "--report needs --output FILE"},
        RefusalCase{"NeitherListNorReport", {"--output", "OUT"}, "give either --list or --report"}),
    [](const auto& info) { return std::string(info.param.name); });

// Starts the program directly on a new empty folder, because rapor() always passes the prepared
// test folder. The program must exit 1 naming the missing Database.Ini and must create nothing in
// the folder.
TEST_F(RaporProgram, AFolderWithoutSettingsIsRefusedAndLeftEmpty)
{
    QProcess p;
    const QString empty = env.path("bos");
    QDir().mkpath(empty);
    p.start(NOVARTA_RAPOR, {"--folder", empty, "--list"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains("Database.Ini not found"));
    EXPECT_TRUE(QDir(empty).isEmpty());
}

// With a user present, a login is required. The checks run in order: no --user, then no password,
// a wrong password, an unknown code, and finally the right password. With the right password, the
// report withdrawn from the user's group is neither listed nor run, and the refused run creates no
// output file.
TEST_F(RaporProgram, WithUsersTheLoginIsCheckedAndTheGroupsRightsApply)
{
    addUser("ALI", "gizli1", "SALON");
    withdraw("SALON", kWaitersGuid);
    const QString csv = env.path("garson.csv");

    RunResult run = rapor({"--list"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("give --user CODE")) << run.err.toStdString();
    run = rapor({"--list", "--user", "ALI"});
    EXPECT_TRUE(run.err.contains("no password")) << run.err.toStdString();
    run = rapor({"--list", "--user", "ALI"}, "yanlis");
    EXPECT_EQ(run.exitCode, 1);
    // The login's own words, in the language of the program's settings.
    EXPECT_TRUE(run.err.contains(QStringLiteral("Kullanıcı Şifresi Hatalı")) || run.err.contains("Wrong User Password"))
        << run.err.toStdString();
    // The refusal must not echo the wrong password to stderr.
    EXPECT_FALSE(run.err.contains("yanlis"));
    run = rapor({"--list", "--user", "VELI"}, "gizli1");
    EXPECT_TRUE(run.err.contains(QStringLiteral("Kullanıcı Kodu Hatalı")) || run.err.contains("Wrong User Code"))
        << run.err.toStdString();

    run = rapor({"--list", "--user", "ALI"}, "gizli1");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("Garson Performansı")));
    EXPECT_TRUE(run.out.contains(kSales));
    run = rapor({"--report", QStringLiteral("Garson Performansı"), "--user", "ALI", "--output", csv}, "gizli1");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("no right to run report Garson Performansı"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(csv));

    // The password from a file: its first line.
    const QString passwordFile = env.path("sifre");
    // Only the first line of the file is the password; the second line must be ignored.
    QFile file(passwordFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("gizli1\nikinci satir\n");
    file.close();
    run = rapor({"--report", kSales, "--user", "ALI", "--password-file", passwordFile, "--output", csv});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(read(csv).contains(QStringLiteral("Mercimek Çorbası")));
}
