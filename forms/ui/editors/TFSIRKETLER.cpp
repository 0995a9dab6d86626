/*
 * Edits SIRKETLER on the setup connection. SIRKETCS is left out of the list columns and is edited
 * on the record page in a password-mode line, with a label beside it that shows the same text with
 * passwords masked. The line is reloaded from the current row on each row change and whenever the
 * dataset enters Insert or Browse. Its text is written back into the field just before a post, and
 * only if the user changed it, so an untouched row keeps its stored value.
 */
#include "forms/ui/editors/TFSIRKETLER.h"

#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "data/dataset/Field.h"
#include "data/db/ConnectionString.h"
#include "forms/stdform/EditorColumns.h"
#include "session/TFSDM.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
const QString kConnectionField = QStringLiteral("SIRKETCS");
}

TFSIRKETLER::TFSIRKETLER(QWidget* parent) : TFStdDev(parent)
{
    setObjectName(QStringLiteral("FSIRKETLER"));
    setWindowTitle(QStringLiteral("Şirketler"));
    tDBG->eTableName = QStringLiteral("SIRKETLER");
    tDBG->eOrder = QStringLiteral("SIRKETADI");
    tDBG->beforePost = [this](db::DataSet&) { storeConnectionString(); };
    connect(tDBG, &db::DataSet::currentRowChanged, this, [this] { loadConnectionString(); });
    connect(tDBG, &db::DataSet::stateChanged, this, [this] {
        // Reloading in these states drops typing left over from a cancelled or posted edit and
        // fills the line for the new row.
        if (tDBG->state() == db::DataSetState::Insert || tDBG->state() == db::DataSetState::Browse)
            loadConnectionString();
    });
}

void TFSIRKETLER::prepareDataSets()
{
    if (FSDM)
        tDBG->setConnection(FSDM->DBSetup);
}

void TFSIRKETLER::setupFields()
{
    showEditorColumns(*tDBG, {{"SIRKETID", "Şirket No"},
                              {"SIRKETADI", "Çalışılacak Şirket"},
                              {"VORSAVERSION", "Sürüm"},
                              {"MODUL", "Modül"}});
    // The company number is shown but cannot be typed into.
    if (db::Field* key = tDBG->findField(QStringLiteral("SIRKETID")))
        key->def().readOnly = true;
}

void TFSIRKETLER::buildRecordEditors()
{
    TFStdDev::buildRecordEditors();
    // Later builds return here, so the line and the label are made only once, and only while the
    // dataset is open.
    if (m_connection || !tDBG->isActive())
        return;
    m_connection = new QLineEdit(this);
    m_connection->setObjectName(kConnectionField);
    m_connection->setEchoMode(QLineEdit::Password);
    m_connection->setMaxLength(500);
    m_connectionShown = new QLabel(this);
    m_connectionShown->setObjectName(QStringLiteral("lblSIRKETCSGorunen"));
    m_connectionShown->setWordWrap(true);
    m_connectionShown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // textEdited fires only on user typing, not on the setText in loadConnectionString, so loading
    // a row never starts an edit.
    connect(m_connection, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_connectionShown->setText(db::maskPasswords(text));
        // Typing on a stored row starts an edit so that the change is posted; an empty list has no
        // row to edit.
        if (tDBG->state() == db::DataSetState::Browse && !tDBG->isEmpty())
            tDBG->edit();
    });
    LC->addRow(new QLabel(QStringLiteral("Bağlantı Metni"), this), m_connection);
    LC->addRow(new QLabel(QString(), this), m_connectionShown);
    loadConnectionString();
}

void TFSIRKETLER::loadConnectionString()
{
    if (!m_connection || !tDBG->isActive())
        return;
    const QString text = tDBG->isEmpty() ? QString() : tDBG->fieldByName(kConnectionField)->asString();
    m_connection->setText(text);
    // Clears the flag so storeConnectionString writes nothing unless the user types after this
    // load.
    m_connection->setModified(false);
    m_connectionShown->setText(db::maskPasswords(text));
}

void TFSIRKETLER::storeConnectionString()
{
    if (m_connection && m_connection->isModified())
        tDBG->fieldByName(kConnectionField)->setValue(m_connection->text());
}
