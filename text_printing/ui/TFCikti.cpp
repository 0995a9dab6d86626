/*
 * The report output window: a dialog that shows a report's lines in a plain-text view, read-only
 * or editable. A toolbar whose buttons also answer function keys offers saving, loading an earlier
 * saved report, graphical and text-printer printing, mail and the print settings. The newest
 * window is remembered per session through a QPointer, which clears itself when the window is
 * destroyed, so current() returns null once it is gone. showReport builds a modal maximized window
 * for one report and stores the two header lines the text printer repeats. Print buttons follow
 * the text printer's busy signal.
 */
#include "text_printing/ui/TFCikti.h"

#include "session/SettingRead.h"
#include "text_printing/TextPrintConfig.h"

#include "forms/ui/opening/FormOpening.h"
#include "platform/Translate.h"
#include "platform/Messages.h"
#include "platform/SilentAbort.h"
#include "session/ConfigStore.h"
#include "session/SessionSettings.h"
#include "session/SessionState.h"
#include "text_printing/Iconv.h"
#include "text_printing/ReportMail.h"
#include "text_printing/TTranPrn.h"
#include "text_printing/TextPrintJob.h"
#include "text_printing/TextReportOutput.h"
#include "text_printing/WindowsPrint.h"
#include "text_printing/ui/PainterTextDevice.h"
#include "text_printing/ui/TFPrnSetup.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// This session part holds the latest window as a weak pointer.
struct OutputWindow {
    QPointer<TFCikti> shown;
};

QPointer<TFCikti>& shown()
{
    return sessionPart<OutputWindow>().shown;
}

int settingInt(TextPrintSetting id)
{
    bool ok = false;
    const int value = config(id).toInt(&ok);
    // A config value that is not an integer falls back to the setting's declared default.
    return ok ? value : settingEntry(id).defaultValue().toInt();
}

int fieldInt(const QLineEdit* edit, int def)
{
    bool ok = false;
    const int value = edit->text().toInt(&ok);
    // Empty or non-numeric edit text gives def.
    return ok ? value : def;
}

}  // namespace

TFCikti::TFCikti(QWidget* parent) : TFormML(parent)
{
    setObjectName(QStringLiteral("FCikti"));
    setWindowTitle(Translate(QStringLiteral("Rapor Çiktisi"), false));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar->installEventFilter(this);
    // addKey stores the key code in each action, which keyPressEvent uses to map function keys to
    // actions.
    addKey(QStringLiteral("F1 : Kaydet"), {}, Qt::Key_F1, &TFCikti::Kaydet);
    addKey(QStringLiteral("F2 : Büyüt"), {}, Qt::Key_F2, &TFCikti::FontDegistir);
    addKey(QStringLiteral("F3 : Aç"), QStringLiteral("Eski Rapor Aç"), Qt::Key_F3, &TFCikti::Ac);
    // F4 and F5 are collected so they can be disabled while a print runs.
    m_printActions << addKey(QStringLiteral("F4 : Grafik"), QStringLiteral("Windows Çiktisi"), Qt::Key_F4,
                             &TFCikti::GrafikYazdir);
    m_printActions << addKey(QStringLiteral("F5 : Text"), QStringLiteral("Dos Çiktisi"), Qt::Key_F5, &TFCikti::TextYazdir);
    addKey(QStringLiteral("F6 : Excel"), {}, Qt::Key_F6, &TFCikti::ExcelBilgi);
    // Mail and Close are added directly, not through addKey, so keyPressEvent handles F7 and F9
    // itself.
    QAction* mail = ToolBar->addAction(Translate(QStringLiteral("F7 EMail..."), false));
    connect(mail, &QAction::triggered, this, [this] { guarded([this] { MailGonder(); }); });
    addKey(QStringLiteral("F8 : Ayarlar"), {}, Qt::Key_F8, &TFCikti::Ayarlar);
    QAction* close = ToolBar->addAction(Translate(QStringLiteral("F9 : Kapat"), false));
    connect(close, &QAction::triggered, this, &QDialog::reject);

    auto* group = new QGroupBox(Translate(QStringLiteral("Windowsta Yazdirirken"), false), this);
    ESS = new QLineEdit(group);
    ESS->setObjectName(QStringLiteral("ESS"));
    EFB = new QLineEdit(group);
    EFB->setObjectName(QStringLiteral("EFB"));
    auto* groupRow = new QHBoxLayout(group);
    groupRow->setContentsMargins(6, 2, 6, 2);
    for (auto [caption, edit] : {std::pair{QStringLiteral("Satir"), ESS}, std::pair{QStringLiteral("Font"), EFB}}) {
        // The validator accepts 1 to 999, so the fields hold a positive number or nothing; an
        // empty field is read with a default when printing.
        edit->setValidator(new QIntValidator(1, 999, edit));
        edit->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
        groupRow->addWidget(new QLabel(Translate(caption, false), group));
        groupRow->addWidget(edit);
    }
    auto* top = new QHBoxLayout;
    top->addWidget(ToolBar, 1);
    top->addWidget(group);

    M = new QPlainTextEdit(this);
    M->setObjectName(QStringLiteral("M"));
    M->setLineWrapMode(QPlainTextEdit::NoWrap);
    M->setWordWrapMode(QTextOption::NoWrap);
    M->setToolTip(Translate(QStringLiteral("Sag tus menüsü ile fontu degistirebilirsiniz."), false));
    M->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(M, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(Translate(QStringLiteral("Fontu Degistir"), false), this, [this] { guarded([this] { FontDegistir(); }); });
        menu.exec(M->mapToGlobal(at));
    });
    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 0);
    column->addLayout(top);
    column->addWidget(M, 1);
    column->addWidget(StatusBar);
    // Print buttons are disabled while the shared text printer session reports busy.
    connect(&TTranPrn::session(), &TTranPrn::busyChanged, this, [this](bool busy) { setPrintActionsEnabled(!busy); });
    applySettings();
    // This is set last, once every widget exists.
    shown() = this;
}

QAction* TFCikti::addKey(const QString& text, const QString& hint, int key, void (TFCikti::*slot)())
{
    QAction* action = ToolBar->addAction(Translate(text, false));
    action->setData(key);
    if (!hint.isEmpty())
        action->setToolTip(Translate(hint, false));
    // Each handler runs inside guarded, like the mail and menu actions.
    connect(action, &QAction::triggered, this, [this, slot] { guarded([this, slot] { (this->*slot)(); }); });
    m_keys << action;
    return action;
}

void TFCikti::setPrintActionsEnabled(bool enabled)
{
    for (QAction* action : m_printActions)
        action->setEnabled(enabled);
}

TFCikti* TFCikti::current()
{
    return shown().data();
}

void TFCikti::applySettings()
{
    // A setting that cannot be read or is no number shows the default the print would use anyway.
    ESS->setText(QString::number(settingInt(TextPrintSetting::WindowsLinesPerPage)));
    EFB->setText(QString::number(settingInt(TextPrintSetting::OutputWindowWindowsFontSize)));
    QFont font(config(TextPrintSetting::OutputWindowScreenFont), settingInt(TextPrintSetting::ScreenFontSize));
    // The columns of a report only line up in a fixed-pitch font, whatever the machine calls it.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    M->setFont(font);
    M->setReadOnly(sessionSettings().TextOutputReadOnly);
}

void TFCikti::setLines(const QStringList& lines)
{
    M->setPlainText(lines.join(QLatin1Char('\n')));
    // The status bar shows the line count and the page estimate for the text printer's page
    // length.
    StatusBar->showMessage(pageEstimateText(int(lines.size()), settingInt(TextPrintSetting::DosLinesPerPage)));
}

QStringList TFCikti::lines() const
{
    // Reads back the current text, so edits in an editable view reach saving, printing and mail.
    return M->toPlainText().split(QLatin1Char('\n'));
}

void TFCikti::Kaydet()
{
    QFileDialog dialog(this, Translate(QStringLiteral("Kaydet"), false), ProgramSubFolder(QStringLiteral("Text")),
                       QStringLiteral("Text (*.txt)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets .TXT.
    dialog.setDefaultSuffix(QStringLiteral("TXT"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    // Nothing is written unless the user confirms, and a failed write reports the path.
    if (ConfirmMsg(path + QStringLiteral(" ") + Translate(QStringLiteral("Kaydedilsin mi ?"))) && !SaveTextLines(path, lines()))
        ShowMsg(path + QStringLiteral(" ") + Translate(QStringLiteral("Kaydedilemedi")));
}

void TFCikti::FontDegistir()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, M->font(), this, Translate(QStringLiteral("Font"), false),
                                            QFontDialog::MonospacedFonts);
    if (!ok)
        return;
    M->setFont(font);
    // The chosen family and size are stored, so applySettings uses them in later windows.
    storeConfig(TextPrintSetting::OutputWindowScreenFont, font.family());
    storeConfig(TextPrintSetting::ScreenFontSize, QString::number(font.pointSize()));
}

void TFCikti::Ac()
{
    const QString path = QFileDialog::getOpenFileName(this, Translate(QStringLiteral("Eski Rapor Aç"), false),
                                                      ProgramSubFolder(QStringLiteral("Text")),
                                                      QStringLiteral("Text (*.txt);;* (*)"));
    QFile file(path);
    // A cancelled dialog gives an empty path, and nothing changes.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    // The file is decoded like templates and its line ends are normalized, so reports saved with
    // CR LF open as lines.
    QString text = decodeTemplateText(file.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    M->setPlainText(text);
}

void TFCikti::GrafikYazdir()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QStringList report = lines();
    WindowsPrintSettings settings;
    // Empty fields fall back to 75 lines and size 9, the WindowsPrintSettings defaults.
    settings.linesPerPage = fieldInt(ESS, 75);
    settings.fontSize = fieldInt(EFB, 9);
    settings.fontName = config(TextPrintSetting::WindowsFontName);
    // Widths are measured against the landscape limit setting, and the user may accept the
    // proposed orientation.
    const OrientationCheck check = checkOrientation(report, printer.pageLayout().orientation() == QPageLayout::Landscape,
                                                    settingInt(TextPrintSetting::LandscapeLimit), settings.fontSize);
    if (check.proposal != OrientationProposal::Keep && ConfirmMsg(check.question))
        printer.setPageOrientation(check.proposal == OrientationProposal::Landscape ? QPageLayout::Landscape
                                                                                    : QPageLayout::Portrait);
    // Read after any change, so the page length matches the paper's final orientation.
    settings.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    // With this setting the editor prints its own text, and the page footers and repeated headers
    // are skipped.
    if (configOn(TextPrintSetting::PrintFromEditor)) {
        printer.setDocName(QStringLiteral("Ekrandan Yazıcıya"));
        M->print(&printer);
        return;
    }
    // Print buttons are off during the paint, so no second print starts from them meanwhile.
    setPrintActionsEnabled(false);
    PainterTextDevice device(&printer);
    PrintWindows(report, device, settings);
    setPrintActionsEnabled(true);
}

void TFCikti::TextYazdir()
{
    // While a text print is still running, F5 does nothing.
    if (TTranPrn::busy())
        return;
    // Uses the headers showReport stored; cancelling the printer choice prints nothing.
    if (const std::optional<QString> printer = ChoosePrinter(QString()))
        PrintTextDos(lines(), Header1, Header2, *printer);
}

void TFCikti::ExcelBilgi()
{
    ShowMsg(Translate(QStringLiteral("Filitreleme Ekranindayken Cikti Turu Olarak Excel Seciniz")));
}

void TFCikti::MailGonder()
{
    MailReport(windowTitle(), lines());
}

void TFCikti::Ayarlar()
{
    // Through the modal form service, so the settings dialog asks the user's rights like every form.
    const QString className = QString::fromLatin1(TFPrnSetup::staticMetaObject.className());
    // The form class is registered on first use only.
    if (!FormClassRegistered(className))
        RegisterFormClass<TFPrnSetup>();
    QPointer<TFPrnSetup> setup;
    ShowFormModal(className, setup, 0, this);
}

void TFCikti::keyPressEvent(QKeyEvent* event)
{
    // Alt combinations go straight to the base handler, so they never trigger the function keys.
    if (event->modifiers() & Qt::AltModifier) {
        TFormML::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_F9) {
        reject();
        return;
    }
    if (event->key() == Qt::Key_F7) {
        guarded([this] { MailGonder(); });
        return;
    }
    for (QAction* action : m_keys)
        if (action->data().toInt() == event->key()) {
            // A matching key of a disabled action is still consumed and does not reach the base
            // handler.
            if (action->isEnabled())
                action->trigger();
            return;
        }
    TFormML::keyPressEvent(event);
}

bool TFCikti::eventFilter(QObject* watched, QEvent* event)
{
    // A double-click on the toolbar shows the page estimate as a message.
    if (watched == ToolBar && event->type() == QEvent::MouseButtonDblClick) {
        guarded([this] { ShowMsg(pageEstimateText(int(lines().size()), settingInt(TextPrintSetting::DosLinesPerPage))); });
        return true;
    }
    return TFormML::eventFilter(watched, event);
}

void TFCikti::showReport(const QString& caption, const QStringList& lines, const QString& header1, const QString& header2)
{
    // The window lives on the stack and runs modally: the call returns only after it closes, and
    // current() then stops returning it.
    TFCikti window(QApplication::activeWindow());
    window.setWindowTitle(caption);
    window.Header1 = header1;
    window.Header2 = header2;
    window.setLines(lines);
    window.setWindowState(Qt::WindowMaximized);
    window.exec();
}
