// The PDF of a report read back with the outside readers: every page there, Turkish text found as
// text, each font embedded once; a stopped output leaves no half file behind.

#include "OutputFixture.h"
#include "reporting/output/PdfOutput.h"

#include <QFile>

using namespace reporting;

namespace {

using PdfOutputTest = OutputFixture;

TEST_F(PdfOutputTest, AReaderFindsEveryPageAndTheTurkishText)
{
    const QString path = env.path("rapor.pdf");
    PdfOutput pdf(path, "Müşteri Listesi");
    QString error;
    ASSERT_TRUE(pdf.write(*paginator, &error)) << error.toStdString();
    const int pages = paginator->pageCount();
    ASSERT_GT(pages, 2);
    const QString text = runTool("pdftotext", {"-layout", path, "-"});
    EXPECT_EQ(text.count(QChar('\f')), pages);
    EXPECT_TRUE(text.contains("Müşteri Listesi")) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains("Çağrı Işıkçı Şükrü Öğün 120"));
    EXPECT_TRUE(text.contains(QStringLiteral("Sayfa %1/%1").arg(pages)));
    EXPECT_TRUE(text.contains("Toplam 10.890,00"));
    const QString firstPage = runTool("pdftotext", {"-f", "1", "-l", "1", path, "-"});
    EXPECT_TRUE(firstPage.contains(QStringLiteral("Sayfa 1/%1").arg(pages)));
    EXPECT_FALSE(firstPage.contains("Toplam"));

    // One line per font in the document: embedded, and each font only once however many pages use it.
    const QStringList fonts = runTool("pdffonts", {path}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    QStringList names;
    for (const QString& line : fonts) {
        const QStringList cells = line.simplified().split(' ');
        names << cells.value(0);
        EXPECT_TRUE(line.contains(" yes ")) << line.toStdString();
    }
    EXPECT_EQ(names.removeDuplicates(), 0) << names.join(", ").toStdString();
    EXPECT_LE(names.size(), 2);  // the regular and the bold face
}

TEST_F(PdfOutputTest, AStoppedOutputLeavesNoFile)
{
    const QString path = env.path("durdu.pdf");
    PdfOutput pdf(path);
    pdf.progress = [](int page) { return page < 1; };
    QString error;
    EXPECT_FALSE(pdf.write(*paginator, &error));
    EXPECT_EQ(error, "Durduruldu.");
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PdfOutputTest, AFolderThatCannotBeWrittenIsSaid)
{
    PdfOutput pdf(env.path("yok/olmayan/klasor/rapor.pdf"));
    QString error;
    EXPECT_FALSE(pdf.write(*paginator, &error));
    EXPECT_TRUE(error.contains("yazılamıyor")) << error.toStdString();
}

}  // namespace
