// The help window with its manual page and the user's notes.
#include "forms/ui/TFHelp.h"

#include "session/SessionState.h"

#include "platform/Environment.h"
#include "platform/Messages.h"
#include "platform/SilentAbort.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QShowEvent>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// An absent or unreadable file reads as an empty text, so a form without help files opens with
// empty pages and no error.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a broken write
// keeps the previous text. A file that cannot be opened is skipped without a message.
void writeText(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text.toUtf8());
        file.commit();  // a failure leaves the old file; errors here are ignored
    }
}

}  // namespace

// LDosya is never shown; it only carries the file name that showFor sets and helpPath reads. The
// two actions reach the user through the window's context menu (ActionsContextMenu). Save and
// Close run through guarded, while the writable switch is connected directly.
TFHelp::TFHelp(QWidget* parent) : TFormML(parent)
{
    setObjectName(QStringLiteral("FHelp"));
    setWindowTitle(QStringLiteral("Help"));
    setWindowFlag(Qt::Tool, true);
    LDosya = new QLabel(this);
    LDosya->setObjectName(QStringLiteral("LDosya"));
    LDosya->hide();
    pages = new QTabWidget(this);
    HelpText = new QTextEdit;
    HelpText->setObjectName(QStringLiteral("HelpText"));
    KullaniciText = new QTextEdit;
    KullaniciText->setObjectName(QStringLiteral("KullaniciText"));
    pages->addTab(HelpText, QStringLiteral("Manual"));
    pages->addTab(KullaniciText, QStringLiteral("User Notes"));
    BtnKapat = new QPushButton(QStringLiteral("&Close"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(pages, 1);
    column->addWidget(BtnKapat, 0, Qt::AlignRight);
    resize(520, 420);

    auto* save = new QAction(QStringLiteral("Kaydet"), this);
    save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    auto* writable = new QAction(QStringLiteral("Yazılabilir Yap"), this);
    addAction(save);
    addAction(writable);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(save, &QAction::triggered, this, [this] { guarded([this] { KaydetClick(); }); });
    connect(writable, &QAction::triggered, this, [this] { Yazlabilir1Click(); });
    connect(BtnKapat, &QPushButton::clicked, this, [this] { guarded([this] { BtnKapatClick(); }); });
}

namespace {
struct HelpWindow {
    QPointer<TFHelp> shown;
};
}  // namespace

// The window is kept in the session's HelpWindow part. QPointer turns null once the window is
// deleted, so a deleted window is created again on the next call and a live one is reused and
// raised. The name is set before show() because showEvent reads the files through it.
TFHelp* TFHelp::showFor(const QString& helpFile)
{
    QPointer<TFHelp>& instance = sessionPart<HelpWindow>().shown;
    if (!instance)
        instance = new TFHelp;
    instance->LDosya->setText(helpFile);
    instance->show();
    instance->raise();
    return instance;
}

// The Help folder is created on each call so that a later save has somewhere to write. For LDosya
// "FMailForm" the manual is programFolder/Help/FMailForm and the notes are
// programFolder/Help/FMailFormEk.
QString TFHelp::helpPath() const
{
    const QString folder = QDir(Environment::current().programFolder).filePath(QStringLiteral("Help"));
    QDir().mkpath(folder);
    return QDir(folder).filePath(LDosya->text());
}

// Only a show made by the program reloads the texts; a spontaneous show from the window system
// keeps unsaved edits. Each reload makes the manual read-only again, undoing Yazlabilir1Click, and
// clears the notes' modified flag so that BtnKapatClick asks only about later edits.
void TFHelp::showEvent(QShowEvent* event)
{
    TFormML::showEvent(event);
    if (event->spontaneous())
        return;
    HelpText->setPlainText(readText(helpPath()));
    HelpText->setReadOnly(true);
    KullaniciText->setPlainText(readText(helpPath() + QStringLiteral("Ek")));
    KullaniciText->document()->setModified(false);
    pages->setCurrentIndex(0);
}

// Both files are written, the manual too even when it was never made writable. Only the notes'
// modified flag is tracked.
void TFHelp::saveTexts()
{
    writeText(helpPath(), HelpText->toPlainText());
    writeText(helpPath() + QStringLiteral("Ek"), KullaniciText->toPlainText());
    KullaniciText->document()->setModified(false);
}

// Reached by Ctrl+S or the context menu. Nothing is written unless the question is answered yes.
void TFHelp::KaydetClick()
{
    if (ConfirmMsg(QStringLiteral("Değişiklikler Kaydedilecektir; Emin misiniz ?")))
        saveTexts();
}

void TFHelp::Yazlabilir1Click()
{
    HelpText->setReadOnly(false);
}

// Unmodified notes skip the question, and both texts are still saved before closing. Declining the
// question keeps the window open and writes nothing.
void TFHelp::BtnKapatClick()
{
    if (KullaniciText->document()->isModified()
        && !ConfirmMsg(QStringLiteral("Kullanıcı Notlarında Yaptığınız Değişiklikler Kaydedilecektir; Emin misiniz ?")))
        return;
    saveTexts();
    close();
}

// Escape closes without saving or asking, unlike the Close button. Every other key goes to the
// base form.
void TFHelp::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    TFormML::keyPressEvent(event);
}
