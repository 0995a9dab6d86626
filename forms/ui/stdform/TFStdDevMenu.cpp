// The standard form's "Diğer" menu, the detail page's bar, and the commands only they carry.

#include "forms/ui/stdform/TFStdDev.h"

#include "forms/FormsConfig.h"
#include "session/SettingRead.h"

#include "data/SqlLiterals.h"
#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "data/dataset/Field.h"
#include "forms/FormRules.h"
#include "forms/grid/ListExport.h"
#include "forms/stdform/ClipboardImport.h"
#include "forms/stdform/FormValues.h"
#include "forms/stdform/StdFormRules.h"
#include "forms/ui/grid/GridModel.h"
#include "forms/ui/grid/GridPainter.h"
#include "forms/ui/grid/GridView.h"
#include "forms/ui/grid/GridWidget.h"
#include "forms/ui/stdform/TFLCSecim.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "platform/SilentAbort.h"
#include "platform/Translate.h"
#include "session/ConfigStore.h"
#include "session/export/SpreadsheetNames.h"
#include "users/LoginState.h"
#include "users/RightsLevel.h"
#include "users/PasswordGuards.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

using grid::GridWidget;

namespace {

// Gives the first field of the list's current row as text, or "00" when the list has no rows or
// that field is null. ABelgeler uses it as the row's folder name, so every empty or keyless row
// shares one "00" folder.
QString keyOfRow(const TDDSet& list)
{
    return list.isEmpty() || list.field(0)->isNull() ? QStringLiteral("00") : list.field(0)->asString();
}

}  // namespace

// Each item is registered through addAction, so it is also found by name in m_actions. The whole
// menu then hangs on a "Diğer" tool button at the end of BMBarSmlStd.
void TFStdDev::buildMoreMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuDiger"));
    // Registers the action under its name and adds it to this menu; it returns the action so that
    // toggle can make it checkable.
    const auto item = [&](const char* name, const char* caption, const std::function<void()>& run) {
        QAction* a = addAction(QString::fromLatin1(name), QString::fromUtf8(caption), run);
        menu->addAction(a);
        return a;
    };
    // A toggle is created with no run of its own. Its work runs on toggled instead, so it also
    // runs when code calls setChecked, not only on a click.
    const auto toggle = [&](const char* name, const char* caption, const std::function<void(bool)>& run) {
        QAction* a = item(name, caption, {});
        a->setCheckable(true);
        // The handler is wrapped in guarded so that a failure in run does not escape the signal.
        connect(a, &QAction::toggled, this, [run](bool on) { guarded([&] { run(on); }); });
        return a;
    };
    item("AGor", "&Göster", [this] { AGor(); });
    item("AKayitGecmisi", "Kayıt Geçmişi", [this] { openRecordHistory(); });
    menu->addSeparator();
    // The spreadsheet export passes an empty extension; the text, HTML and XML exports pass their
    // own file extension.
    item("AExceleGonder", "Listeyi Excel e Gonder", [this] { exportList(QString()); });
    item("ATextGonder", "Listeyi Text Olarak Gönder", [this] { exportList(QStringLiteral(".txt")); });
    item("AHTMLGonder", "Listeyi HTML Gönder", [this] { exportList(QStringLiteral(".html")); });
    item("AXMLGonder", "Listeyi XML e Gönder", [this] { exportList(QStringLiteral(".xml")); });
    item("AElExcel", "Novarta Excele Gönder",
         [this] { grid::ExportGridToSpreadsheet(*tDBG, m_listGrid->readLayout(), windowTitle()); });
    item("ACopyClip", "Seçili Olanları Clipboarda Kopyala", [this] { ACopyClip(); });
    item("AExceldenOku", "Excelden Kopyala ve Yapıştır", [this] { AExceldenOku(); });
    item("BBDosyadanOku", "Dosyadan Oku", [this] { BBDosyadanOku(); });
    menu->addSeparator();
    item("AFormTasKaydet", "Kolon Tasarımını Kaydet", [this] { ListeAlanlariniKaydet(); });
    item("AKolonTasSifirla", "Kolon Tasarımını Sil", [this] { AKolonTasSifirla(); });
    item("AFormTasAc", "Form Tasarımı", [this] { openFormDesign(); });
    item("AFormSil", "Form Tasarımını Sil", [this] { removeFormDesign(); });
    item("AZorunlu", "Zorunlu Alanları Seç", [this] { AZorunlu(); });
    item("btnFormBoyutlariniKaydet", "Form Boyutlarını Kaydet", [this] { saveFormSize(); });
    item("btnFormCalismaParametreleri", "Form Çalışma Parametreleri", [this] { openWorkingParameters(); });
    item("AYetkiler", "Form Yetki Tanımları", [this] { openRightsEditor(); });
    item("ADilTablo", "Language Conversion Table",
         [this] { callService(formServices().openDictionaryEditor, "Language Conversion Table", this); });
    item("ARaporlama", "Rapor Tasarım", [this] {
        // The legacy report designer opens only after the operation password is asked for and
        // given. It receives the list dataset's command text.
        if (AskOperationPassword(QStringLiteral("Rapor Tasarıma Giriş Şifresi")))
            callService(stdFormServices().openLegacyReportDesigner, "Rapor Tasarım", this, tDBG->commandText());
    });
    item("ABelgeler", "&Belgeler", [this] { ABelgeler(); });
    item("ARecSatirSil", "Satyr Sil", [this] { ARecSatirSil(); });
    item("AShowSQL", "SQL", [this] { showSql(); });
    menu->addSeparator();
    item("ATumunuSec", "Listedeki Tüm Kayıtları Seç", [this] { currentGrid()->selectAll(); });
    item("ATumBirak", "Tüm Seçimleri Kaldır", [this] { currentGrid()->selectNone(); });
    item("AOtoKolonGenis", "Otomatik Kolon Genişliği Ver", [this] { currentGrid()->bestFitColumns(); });
    toggle("AEkranaSig", "Tüm Kolonları Ekrana Sığdır", [this](bool on) { currentGrid()->setFitColumnsToScreen(on); });
    toggle("AGruplama", "Gruplama", [this](bool on) { m_listGrid->setGroupByBoxVisible(on); });
    // The footer sums every row: while it shows, the list reads all its rows.
    toggle("AAltBilgi", "Liste Alt Bilgi", [this](bool on) {
        // Checking the footer also checks AHizliMod, whose handler inverts the flag. So footer on
        // runs setFastMode(false), and footer off runs setFastMode(true).
        m_listGrid->setFooterVisible(on);
        m_actions["AHizliMod"]->setChecked(on);
    });
    toggle("AGrupAltBilgi", "Grup AltBilgi", [this](bool on) { m_listGrid->setGroupFootersVisible(on); });
    toggle("AGFilitre", "Ek Filitre", [this](bool on) { m_listGrid->setFilterBoxVisible(on); });
    // Inverted: a checked "Hızlı Mod Aktif" turns the grid's fast mode off.
    toggle("AHizliMod", "Hızlı Mod Aktif", [this](bool on) { m_listGrid->setFastMode(!on); });
    // The checked state is not passed on; applyGridEditing runs on every change of the toggle.
    toggle("AOtoEdit", "Listeden Oto Edit", [this](bool) { applyGridEditing(); });
    // This setChecked fires toggled, so the list grid's group footers are switched on while the
    // menu is being built.
    m_actions["AGrupAltBilgi"]->setChecked(true);  // group footers always show until the user turns them off
    bbislem = menu->addMenu(QStringLiteral("İş&lemler"));
    bbislem->setObjectName(QStringLiteral("bbislem"));
    bbislem->setToolTip(QStringLiteral("Forma ait özel işlemleri buradan yapabilirsiniz"));
    // The submenu starts hidden. limitServiceItems runs each time it is about to open.
    bbislem->menuAction()->setVisible(false);
    connect(bbislem, &QMenu::aboutToShow, this, [this] { guarded([this] { limitServiceItems(); }); });
    buildInertItems(menu);

    auto* more = new QToolButton(BMBarSmlStd);
    more->setObjectName(QStringLiteral("btnDiger"));
    more->setText(QStringLiteral("Diğer"));
    more->setMenu(menu);
    // InstantPopup opens the menu on any click, since the button has no action of its own.
    more->setPopupMode(QToolButton::InstantPopup);
    BMBarSmlStd->addWidget(more);
}

// Items the suite's other programs fill in; here they stand disabled, so that neither a click nor
// their keys seem to do something that is not done.
void TFStdDev::buildInertItems(QMenu* menu)
{
    QMenu* inert = menu->addMenu(QStringLiteral("Diğer Programlar"));
    inert->setObjectName(QStringLiteral("mnuInert"));
    const struct {
        const char* name;
        const char* caption;
        QKeySequence key;
    } items[] = {
        {"btnKaydetYeni", "Kaydet Yeni", QKeySequence(Qt::CTRL | Qt::Key_K)},
        {"btnFormKapat", "Form Kapat", QKeySequence(Qt::CTRL | Qt::Key_F4)},
        {"btnKonfigurasyon", "Konfigürasyon", {}},
        {"btnKodEkle", "Kod Ekle", {}},
        {"AMenuOlustur", "Menu Olustur", {}},
        {"AEnglish", "English", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E)},
        {"ATurkish", "Turkish", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T)},
        {"AGerman", "German", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_G)},
        {"ARussian", "Russian", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R)},
    };
    // Each item still goes through addAction with its key, so it is registered by name like the
    // others. Because it is disabled, its shortcut triggers nothing.
    for (const auto& i : items) {
        QAction* a = addAction(QString::fromLatin1(i.name), QString::fromUtf8(i.caption), {}, i.key);
        a->setEnabled(false);
        inert->addAction(a);
    }
}

void TFStdDev::buildDetailBar(QToolBar* bar)
{
    bar->addAction(addAction("ADgeri", "Geri", [this] { ADgeri(); }));
    // "Yenile" reopens the detail rows through openDetail rather than refreshing the list.
    bar->addAction(addAction("ADYenile", "Yenile", [this] { openDetail(); }));
    // The print preview is titled with CTSD, or with the window title when CTSD is empty.
    bar->addAction(addAction("ADYazdir", "Yazdyr", [this] { showPrintPreview(*m_detailGrid, CTSD.isEmpty() ? windowTitle() : CTSD, this); }));
    bar->addAction(addAction("ADexcel", "Excel", [this] {
        // When the detail dataset is closed, the export does nothing and shows no message.
        if (TDBD->isActive())
            grid::ExportGridToSpreadsheet(*TDBD, m_detailGrid->readLayout(), windowTitle());
    }));
}

GridWidget* TFStdDev::currentGrid() const
{
    // QVector::value falls back to the list grid when the current page has no entry in views().
    // For example, a page index past the end of views() still gives m_listGrid.
    return views().value(currentPage(), m_listGrid);
}

// Back from the detail page to the list; a form opened on the detail page has nothing behind it
// and ends instead.
void TFStdDev::ADgeri()
{
    if (AP != 2) {
        setActivePage(0);
        return;
    }
    // A modal form ends with Accepted here, not with the 99 that marks a chosen record.
    if (Modal)
        done(QDialog::Accepted);
    else
        closeOrHide();
}

void TFStdDev::AZorunlu()
{
    // Only users with the design-tools rights level may change the mandatory fields.
    if (!requireLevel(RightsLevel::DesignTools))
        return;
    // Fields already listed in ZorunluAlan start checked; names are matched without regard to
    // case.
    const QStringList current = mandatoryFields(ZorunluAlan);
    QVector<TFLCSecim::Item> items;
    for (int i = 0; i < tDBG->fieldCount(); ++i) {
        const db::Field* f = tDBG->field(i);
        items.append({f->name(), f->displayLabel(), current.contains(f->name(), Qt::CaseInsensitive)});
    }
    const std::optional<QStringList> chosen = TFLCSecim::choose(Translate(QStringLiteral("Zorunlu Alanları Seç")), items, this);
    // Cancelling the choice leaves ZorunluAlan, the fields and the stored setting as they were.
    if (!chosen)
        return;
    // The choice is applied in three places: the form's string, the list fields' required marks,
    // and the form's settings row. Without a settings connection the change lasts only while the
    // form is open.
    ZorunluAlan = zorunluAlanOf(*chosen);
    markRequiredFields(*tDBG, *chosen);
    if (db::Connection* connection = settingsConnection())
        connection->execute(zorunluAlanUpdateSql(objectName(), ZorunluAlan));
}

void TFStdDev::ARecSatirSil()
{
    // The check covers a hidden record grid, closed record rows and an empty record dataset. Only
    // after it does the user confirm the deletion.
    if (!recordGridShown() || !FtRec->isActive() || FtRec->isEmpty())
        ShowErrorStop(QStringLiteral("Kayıt Yok!"));
    if (!ConfirmMsg(QStringLiteral("Seçili Satır Silinecektir ; Emin misiniz ?")))
        return;
    deleteRecordGridRows();
}

// Rows from a tab-separated file (a sheet saved as text), read as the pasted rows are.
void TFStdDev::BBDosyadanOku()
{
    // Reading rows from a file needs the right to add records.
    if (!m_rights.YetkiEkle)
        ShowErrorStop(QStringLiteral("Yetkiniz Yok"));
    // The dialog starts in the export folder and offers text, CSV and TSV files, or any file.
    const QString path = QFileDialog::getOpenFileName(this, Translate(QStringLiteral("Dosyadan Oku")), ExportFolder(),
                                                      QStringLiteral("*.txt *.csv *.tsv;;*"));
    // An empty path means the user cancelled the dialog.
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        ShowErrorStop(Translate(QStringLiteral("Dosya okunamadı: ")) + path);
    // The whole file is read as UTF-8 before it is handed to importRows.
    const QString text = QString::fromUtf8(file.readAll());
    // A file holding only blanks or line breaks counts as empty.
    if (text.trimmed().isEmpty())
        ShowErrorStop(Translate(QStringLiteral("Dosya boş: ")) + path);
    importRows(text);
}

// The documents of the row: a folder per form and row, or one folder for all when the suite keeps
// its documents in one place (the row's document number then picks its files).
void TFStdDev::ABelgeler()
{
    // For example, with separate folders, form name "TFX" and row key "12", the folder is
    // programFolder/BELGELER/TFX/12/. With one folder and FBelgeBelgeNo "A17", the configured
    // folder is opened with the pattern "A17*".
    const bool oneFolder = configOn(FormsSetting::DocumentsInOneFolder);
    const QString programFolder = Environment::current().programFolder;
    const QString folder = oneFolder
        ? config(FormsSetting::DocumentsFolder)
        : QDir(programFolder).filePath(QStringLiteral("BELGELER/")) + objectName() + QLatin1Char('/') + keyOfRow(*tDBG) + QLatin1Char('/');
    // Without the one-folder setting the pattern is empty, and the row's own folder is shown.
    callService(stdFormServices().openDocuments, "Belgeler", folder, oneFolder ? FBelgeBelgeNo + QLatin1Char('*') : QString());
}
