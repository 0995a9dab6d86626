// The help window: files beside the program, and closing with modified notes.
#include "forms/ui/TFHelp.h"
#include "support/QtPrinters.h"
#include "support/SessionFixture.h"
#include "support/WidgetApp.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

QString fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(HelpWindow, LoadsBothFilesAndAsksBeforeClosingWithModifiedNotes)
{
    ensureWidgetApplication();
    SessionFixture s;
    const QString folder = s.env.path("Help");
    QDir().mkpath(folder);
    QFile manual(folder + "/FBoard");
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.write("Kılavuz");
    manual.close();

    QPointer<TFHelp> help = TFHelp::showFor("FBoard");
    EXPECT_EQ(help->HelpText->toPlainText(), "Kılavuz");
    EXPECT_TRUE(help->HelpText->isReadOnly());
    EXPECT_TRUE(help->KullaniciText->toPlainText().isEmpty());

    help->KullaniciText->insertPlainText("Notum");  // as typed: the notes are modified
    s.dialogs.answers.enqueue(false);
    help->BtnKapatClick();
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(fileText(folder + "/FBoardEk").isEmpty());

    s.dialogs.answers.enqueue(true);
    help->BtnKapatClick();
    EXPECT_EQ(fileText(folder + "/FBoardEk"), "Notum");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(help.isNull());
}

}  // namespace
