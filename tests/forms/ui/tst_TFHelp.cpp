// The help window: files beside the program, and closing with modified notes.
#include "data/TNovartaDB.h"
#include "forms/ui/TFHelp.h"
#include "localisation/LangDict.h"
#include "localisation/Language.h"
#include "platform/Translate.h"
#include "support/QtPrinters.h"
#include "support/SessionFixture.h"
#include "support/WidgetApp.h"

#include <QDir>
#include <QFile>
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// Returns an empty string when the file cannot be opened, so a notes file that was never written
// reads the same as an empty one; the check after the refused close relies on this.
QString fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(HelpWindow, LoadsBothFilesAndAsksBeforeClosingWithModifiedNotes)
{
    ensureWidgetApplication();
    SessionFixture s;
    // The manual goes in the Help folder under the fixture's environment, named after the form
    // alone, and the user's notes are expected beside it under the same name with "Ek" appended.
    const QString folder = s.env.path("Help");
    QDir().mkpath(folder);
    QFile manual(folder + "/FBoard");
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    // The bytes are UTF-8, and the equality check on HelpText shows the window decodes them as
    // UTF-8 too, so the dotless ı survives the round trip.
    manual.write("Kılavuz");
    manual.close();

    QPointer<TFHelp> help = TFHelp::showFor("FBoard");
    EXPECT_EQ(help->HelpText->toPlainText(), "Kılavuz");
    EXPECT_TRUE(help->HelpText->isReadOnly());
    // No FBoardEk file exists yet, so the notes pane opens empty while the manual pane is filled
    // and read-only.
    EXPECT_TRUE(help->KullaniciText->toPlainText().isEmpty());

    help->KullaniciText->insertPlainText("Notum");  // as typed: the notes are modified
    // The queued false answers the close question: the window must stay open and nothing may be
    // written to the notes file.
    s.dialogs.answers.enqueue(false);
    help->BtnKapatClick();
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(fileText(folder + "/FBoardEk").isEmpty());

    // A true answer saves the notes and closes the window; the deferred delete is delivered by
    // hand below, so the QPointer only goes null once the window is really freed.
    s.dialogs.answers.enqueue(true);
    help->BtnKapatClick();
    EXPECT_EQ(fileText(folder + "/FBoardEk"), "Notum");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(help.isNull());
}

TEST(HelpWindow, ContextMenuIsTranslatedWithTheButtons)
{
    ensureWidgetApplication();
    SessionFixture s;
    s.db().open();
    // The dictionary is installed and emptied before the language switch, so only the three
    // captions set below can translate anything.
    installDictionary();
    CaptionDict().clear();
    setSessionLanguage("EN");
    CaptionDict().set("KAYDET", "Save");
    CaptionDict().set("YAZILABILIR YAP", "Make writable");
    CaptionDict().set("CLOSE", "Close");
    QPointer<TFHelp> help = TFHelp::showFor("FBoard");
    QStringList entries;
    // The context menu entries are read in the order the window added them: save first, then make
    // writable.
    for (QAction* a : help->actions())
        entries << a->text();
    EXPECT_EQ(entries, QStringList({"Save", "Make writable"}));
    EXPECT_EQ(help->BtnKapat->text(), "Close");
    // The window is deleted by hand here because this test never closes it.
    delete help.data();
    // Turkish, no translator and an empty dictionary are put back so the next test starts from the
    // default session language.
    setSessionLanguage("TR");
    installTranslator(nullptr);
    CaptionDict().clear();
}

}  // namespace
