/*
 * Edits the LANGDICT table on the dictionary connection and adds the translators' tools to the
 * editor menu. These collect words from the source form, the main window or the data modules,
 * translate and upload selected rows against the central dictionary, and export and import XML.
 * Most tools refilter the list with AFilitre afterwards, so new and changed words show.
 */
#include "forms/ui/editors/TFLangDict.h"

#include "data/TDDSet.h"
#include "data/dataset/Field.h"
#include "forms/stdform/EditorColumns.h"
#include "forms/ui/editors/EditorMenu.h"
#include "forms/ui/grid/GridWidget.h"
#include "localisation/CentralDictionary.h"
#include "localisation/DictionarySecurityCode.h"
#include "localisation/DictionaryTools.h"
#include "localisation/LangDict.h"
#include "localisation/ui/TranslateComponents.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "session/SessionSettings.h"
#include "session/SessionState.h"
#include "session/TFSDM.h"

#include <QApplication>
#include <QFileDialog>
#include <QScopeGuard>
#include <QMainWindow>
#include <QMenu>

namespace {

const QString kXmlFilter = QStringLiteral("XML Data (*.xml)");

void requireForeignLanguage()
{
    // The word collectors call this first; only a session with LangForeign off gets the error.
    if (!sessionSettings().LangForeign)
        ShowError(Translate(QStringLiteral("Türkçe olduğu için çevrilmez.")));
}

QWidget* mainForm()
{
    // The first top-level QMainWindow counts as the main form; with none, collectMainFormWords
    // only refilters.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(widget))
            return widget;
    return nullptr;
}

}  // namespace

TFLangDict::TFLangDict(QWidget* parent) : TFStdDev(parent)
{
    setObjectName(QStringLiteral("FLangDict"));
    setWindowTitle(QStringLiteral("Langauge Dictionary"));
    tDBG->eTableName = QStringLiteral("LANGDICT");
    tDBG->eOrder = QStringLiteral("TR");
    addEditorItem(bbislem, this, "btnFormKelimeleri", QStringLiteral("Formdaki Kelimeleri Ekle"), [this] { collectSourceFormWords(); });
    addEditorItem(bbislem, this, "btnSunucudanCevir", QStringLiteral("Sunucudan Çevir"), [this] { translateFromCentral(); });
    QMenu* other = bbislem->addMenu(QStringLiteral("Diğer"));
    addEditorItem(other, this, "btnAnaFormKelimeleri", QStringLiteral("Ana Formdaki Kelimeleri Ekle"), [this] { collectMainFormWords(); });
    addEditorItem(other, this, "btnDataModulKelimeleri", QStringLiteral("Data Modüldeki Kelimeleri Ekle"),
                  [this] { collectDataModuleWords(); });
    addEditorItem(other, this, "btnXmlSakla", QStringLiteral("XML Olarak Sakla"), [this] { saveXml(); });
    addEditorItem(other, this, "btnXmlGuncelle", QStringLiteral("XML den Güncelle"), [this] { updateFromXml(); });
    addEditorItem(other, this, "btnFixDictionary", QStringLiteral("Fix Dictonary "), [this] { fixDictionary(); });
    addEditorItem(other, this, "btnSunucudaGuncelle", QStringLiteral("Seçilli kelimeleri sunucuda güncelle"), [this] { uploadSelected(); });
}

void TFLangDict::prepareDataSets()
{
    // Every prepare points the list at the dictionary connection, whatever was set before.
    tDBG->setConnection(dictionaryConnection());
}

void TFLangDict::setupFields()
{
    showEditorColumns(*tDBG, {{"ID", "ID", false},
                              {"APPNAME", "App", false},
                              {"TYPE", "Type", false},
                              {"NOTE", "Notes", false},
                              {"TR", "Turkish"},
                              {"EN", "English"},
                              {"FR", "French"}});
}

QString TFLangDict::askFile(bool save) const
{
    // A chooseFile hook, when set, answers instead of the dialog; both callers take an empty name
    // as nothing chosen.
    if (chooseFile)
        return chooseFile(save);
    return save ? QFileDialog::getSaveFileName(const_cast<TFLangDict*>(this), Translate(QStringLiteral("XML Dosyası Oluştur")),
                                               QString(), kXmlFilter)
                : QFileDialog::getOpenFileName(const_cast<TFLangDict*>(this), Translate(QStringLiteral("XML Dosyası Aç")),
                                               QString(), kXmlFilter);
}

void TFLangDict::collectSourceFormWords()
{
    requireForeignLanguage();
    // Without a source form nothing is collected and the list is not refiltered.
    if (!m_sourceForm)
        return;
    // Words are collected by the source form's class name, e.g. TFConfig for the configuration
    // editor.
    CollectWords(QString::fromLatin1(m_sourceForm->metaObject()->className()));
    AFilitre();
    HidePleaseWait();
}

void TFLangDict::collectMainFormWords()
{
    requireForeignLanguage();
    if (QWidget* main = mainForm())
        TranslateComponents(main);
    AFilitre();
}

QObjectList TFLangDict::programDataModules()
{
    QObjectList modules;
    // The session's data module comes first. Other non-widget children of the application whose
    // class name starts with TF and ends with DM follow, each added once, even when one of them is
    // FSDM itself.
    if (FSDM)
        modules << FSDM;
    if (QCoreApplication* app = QCoreApplication::instance())
        for (QObject* child : app->children()) {
            const QString className = QString::fromLatin1(child->metaObject()->className());
            if (!child->isWidgetType() && className.startsWith(QLatin1String("TF")) && className.endsWith(QLatin1String("DM"))
                && !modules.contains(child))
                modules << child;
        }
    return modules;
}

void TFLangDict::collectDataModuleWords()
{
    requireForeignLanguage();
    // The wait window is hidden on leaving, also when a module's collection throws.
    const auto hideWait = qScopeGuard([] { HidePleaseWait(); });
    for (QObject* module : dataModules())
        CollectDataModuleWords(module);
    AFilitre();
}

void TFLangDict::forEachSelectedRow(const QString& waitSuffix, const std::function<void()>& step)
{
    QVector<int> rows = listGrid()->selectedRows();
    // With no grid selection the current row is taken; an empty table gives no rows, and the step
    // never runs.
    if (rows.isEmpty() && !tDBG->isEmpty())
        rows << tDBG->currentRow();
    ShowPleaseWait(QString());
    try {
        for (const int row : rows) {
            // Grid rows count from 0 and record numbers from 1, so selected row 0 moves to record
            // 1.
            tDBG->setRecNo(row + 1);
            SetPleaseWaitText(tDBG->fieldByName(QStringLiteral("TR"))->asString() + waitSuffix);
            step();
        }
    } catch (...) {
        HidePleaseWait();
        throw;
    }
    HidePleaseWait();
}

void TFLangDict::translateFromCentral()
{
    // Called before any row is touched.
    reachableCentralDictionary();
    forEachSelectedRow(QStringLiteral(" is translating..."), [this] { TranslateRowFromCentral(*tDBG); });
    listGrid()->bestFitColumns();  // the translations just copied are not cut
}

void TFLangDict::uploadSelected()
{
    // When AskSecurityCode answers false for a new challenge, nothing is uploaded.
    if (!AskSecurityCode(newChallenge()))
        return;
    reachableCentralDictionary();
    forEachSelectedRow(QStringLiteral(" is updated..."), [this] { UploadRowToCentral(*tDBG); });
}

void TFLangDict::saveXml()
{
    const QString file = askFile(true);
    if (!file.isEmpty())
        ExportDictionaryXml(file, tDBG->connection());
}

void TFLangDict::updateFromXml()
{
    const QString file = askFile(false);
    if (file.isEmpty())
        return;
    ImportDictionaryXml(file, tDBG->connection());
    AFilitre();
}

void TFLangDict::fixDictionary()
{
    // The list is refiltered only when FixDictionary reports true.
    if (FixDictionary())
        AFilitre();
}
