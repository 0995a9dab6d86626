// The print dialog comes only when a job names no printer; the printer chosen there takes the job,
// and a cancelled dialog prints nothing. The dialog lists the queues of a private CUPS scheduler.

#include "forms/ui/print/PrinterChoice.h"
#include "support/ModalScript.h"
#include "support/PrivateCups.h"
#include "support/QtPrinters.h"
#include "support/RecordingSpooler.h"
#include "support/TestSupport.h"
#include "support/WidgetApp.h"

#include <QPrintDialog>

using namespace print;

namespace {

// Builds three pages with one text item each, whose text carries the page's number from 1 to 3, so
// a spooled job has real pages behind it.
PageDocument threePages()
{
    PageDocument doc;
    for (int i = 1; i <= 3; ++i) {
        Page page;
        page.items << PageItem{ItemKind::Text, QRectF(100, 100, 1000, 100), 0, Qt::AlignLeft, false, -1, QStringLiteral("Sayfa %1").arg(i)};
        doc.pages << page;
    }
    return doc;
}

// Any dialog is rejected and counted. Two checks are needed to show that the dialog was skipped: a
// count of zero, and the one recorded job carrying the given printer and title.
TEST(PrinterChoice, ANamedPrinterTakesTheJobWithoutTheDialog)
{
    TestEnvironment env;
    RecordingSpooler spooler;
    PageDocument doc = threePages();
    int dialogs = 0;
    ModalScript script;
    script.then<QPrintDialog>([&](QPrintDialog* dialog) {
        ++dialogs;
        dialog->reject();
    });
    script.start();
    EXPECT_TRUE(printWithDialog(nullptr, doc, {"MUHASEBE", "Liste"}));
    EXPECT_EQ(dialogs, 0);
    ASSERT_EQ(spooler.jobs.size(), 1);
    EXPECT_EQ(spooler.jobs[0].job.printer, "MUHASEBE");
    EXPECT_EQ(spooler.jobs[0].job.title, "Liste");
}

class PrinterChoiceCups : public PrivateCupsQueueTest {
protected:
    TestEnvironment env;
};

// The two handlers serve the two dialogs in order. The first askPrintJob is rejected and returns
// false with the job's printer still empty. The second is accepted and fills the job from the
// dialog: the scheduler's RAPOR queue, one copy, first 0 and last -1.
TEST_F(PrinterChoiceCups, TheDialogChoosesAQueueOfTheSchedulerAndCancellingChoosesNothing)
{
    ModalScript script;
    script.then<QPrintDialog>([](QPrintDialog* dialog) { dialog->reject(); });
    script.then<QPrintDialog>([](QPrintDialog* dialog) { dialog->accept(); });
    script.start();
    PrintJob job{{}, "Liste"};
    EXPECT_FALSE(askPrintJob(nullptr, job, 3));
    EXPECT_TRUE(job.printer.isEmpty());
    ASSERT_TRUE(askPrintJob(nullptr, job, 3));
    EXPECT_EQ(job.printer, "RAPOR");
    EXPECT_EQ(job.copies, 1);
    EXPECT_EQ(job.first, 0);
    EXPECT_EQ(job.last, -1);
    // The script is finished only once both handlers have run, so each of the two calls did show a
    // dialog.
    EXPECT_TRUE(script.finished());
}

}  // namespace
