// The simple dialog base.
#include "forms/ui/TFSimple.h"

#include "session/SessionConfig.h"

#include "forms/FormsConfig.h"
#include "session/SettingRead.h"

#include "data/SqlLiterals.h"
#include "data/db/Connection.h"
#include "forms/FormRules.h"
#include "forms/ui/TFHelp.h"
#include "localisation/LangDict.h"
#include "platform/DialogService.h"
#include "platform/Environment.h"
#include "platform/SilentAbort.h"
#include "session/ConfigStore.h"
#include "session/TFSDM.h"
#include "data/TNovartaDB.h"

#include <QAbstractItemView>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

// Three bands in one column: the caption label with the help button, Panel3 taking all extra
// height for the descendant's controls, and the button row pushed right by a stretch. Save and
// Cancel end the dialog through done, which runs the close rule first.
TFSimple::TFSimple(QWidget* parent) : TFormML(parent)
{
    setWindowTitle(QStringLiteral("Dialog"));
    setProperty("translatesCaption", true);
    auto* top = new QWidget(this);
    Panel2 = new QLabel(QStringLiteral("Adı"), top);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    SBHelp = new QToolButton(top);
    SBHelp->setObjectName(QStringLiteral("SBHelp"));
    SBHelp->setText(QStringLiteral("&Help"));
    auto* topRow = new QHBoxLayout(top);
    topRow->addWidget(Panel2, 1);
    topRow->addWidget(SBHelp);

    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));

    auto* bottom = new QWidget(this);
    BtnPost = new QPushButton(QStringLiteral("&Kaydet"), bottom);
    BtnPost->setObjectName(QStringLiteral("BtnPost"));
    BtnVazgec = new QPushButton(QStringLiteral("&Vazgeç"), bottom);
    BtnVazgec->setObjectName(QStringLiteral("BtnVazgec"));
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->addStretch();
    bottomRow->addWidget(BtnPost);
    bottomRow->addWidget(BtnVazgec);

    auto* column = new QVBoxLayout(this);
    column->addWidget(top);
    column->addWidget(Panel3, 1);
    column->addWidget(bottom);

    connect(BtnPost, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(BtnVazgec, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(SBHelp, &QToolButton::clicked, this, [this] { guarded([this] { SBHelpClick(); }); });
}

void TFSimple::showEvent(QShowEvent* event)
{
    // The caption band copies the title before the base show runs FormShow, which may still change
    // the title.
    if (!event->spontaneous())
        Panel2->setText(windowTitle());
    TFormML::showEvent(event);
    // Rights and the caption record need a session. Without FSDM, as in a tool or a test, the form
    // shows with Save enabled.
    if (event->spontaneous() || !FSDM)
        return;
    guarded([this] {
        if (configOn(FormsSetting::SimpleFormRights))
            Yetkilendirme(FSDM->UserG, windowTitle());
        CaptionKaydet();
    });
}

// Nothing changes when no rights check is registered or it answers false. Otherwise the EKLE
// column of the user's USERD row for this form decides Save and editing. With no row, a user level
// above zero allows them: with no row and level 0, Save and the data controls are disabled while
// Cancel stays enabled.
void TFSimple::Yetkilendirme(const QString& ug, const QString& fc)
{
    FormServices& services = formServices();
    if (!services.rightsCheckingOn || !services.rightsCheckingOn())
        return;
    DialogService::current().showStatus(QStringLiteral("User : ") + ug + QStringLiteral("    Form : ") + fc
                                        + QStringLiteral("  ve  ") + fc + QStringLiteral(" Menu "));
    const auto rows = FSDM->DB->query(
        QStringLiteral("SELECT KODU,FORM,LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,RAPOR,DETAY FROM USERD WHERE KODU = '") + ug
        + QStringLiteral("'") + QStringLiteral(" AND ") + services.rightsFormColumn + QStringLiteral(" = ")
        + QuotedSQL(NormaliseKey(fc).toUpper()));
    const bool canAdd = rows.rows.isEmpty() ? (services.userLevel && services.userLevel() > 0)
                                            : rows.rows.first().value(rows.columnIndex(QStringLiteral("EKLE"))).toBool();
    BtnPost->setEnabled(canAdd);
    applyEditing(canAdd);
    BtnVazgec->setEnabled(true);
}

// Data-aware controls follow the Save button; grids only lose their editing.
void TFSimple::applyEditing(bool enabled)
{
    // findChildren is recursive, so controls in nested panels are reached too. A control counts as
    // data-aware when it carries a dataField property.
    for (QWidget* w : Panel3->findChildren<QWidget*>()) {
        if (auto* view = qobject_cast<QAbstractItemView*>(w))
            view->setEditTriggers(enabled ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
        else if (w->property("dataField").isValid())
            w->setEnabled(enabled);
    }
}

void TFSimple::CaptionKaydet()
{
    // Only the value "0" turns recording off; any other value records the title in Users.Cfg
    // beside the program.
    if (config(SessionSetting::FormNameRecording) == QLatin1String("0"))
        return;
    recordFormCaption(QDir(Environment::current().programFolder).filePath(QStringLiteral("Users.Cfg")), windowTitle());
}

void TFSimple::keyPressEvent(QKeyEvent* event)
{
    // Plain Enter moves focus like Tab and returns early, so it never reaches QDialog's
    // default-button handling, which would accept the form. In an item view, or with a modifier
    // such as Ctrl+Enter, the key goes on to the base.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !qobject_cast<QAbstractItemView*>(focusWidget()) && event->modifiers() == Qt::NoModifier) {
        focusNextChild();
        return;
    }
    TFormML::keyPressEvent(event);
}

void TFSimple::SBHelpClick()
{
    // The help file is named after the form's object name, as each descendant sets it, for example
    // FMailForm.
    TFHelp::showFor(objectName());
}

void TFSimple::FormClose()
{
    // Only a non-modal form is taken off the form tabs here. The base rule (size saving and the
    // freeing decision) runs afterwards in both cases.
    if (!Modal && formServices().removeFormTab)
        guarded([this] { formServices().removeFormTab(this); });
    TFormML::FormClose();
}
