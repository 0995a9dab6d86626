/*
 * Window-free rules behind the form-opening services. They derive form names and tab texts from
 * class names and captions, pick the right each opening path needs and check it against the
 * session user's group, and build the session's branch filter text. Most are plain string or enum
 * mappings; the rest read the login state, FSDM or the session settings.
 */
#include "forms/opening/FormOpeningRules.h"

#include "forms/FormRules.h"
#include "platform/Environment.h"
#include "session/SessionSettings.h"
#include "session/TFSDM.h"
#include "users/LoginState.h"
#include "users/Rights.h"

#include <QDir>

QString formNameOf(const QString& className)
{
    // Drops the first character: an empty name gives an empty result.
    return className.mid(1).toUpper();
}

QString formTabText(const QString& caption)
{
    // "Stok-Kartlari ve Hareketleri" has its dash at 4 and becomes "Stok" plus "-Kartlari ve
    // Hareket", the 20 characters from the dash on.
    const int dash = caption.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return caption;
    return caption.left(dash) + caption.mid(dash, 20);
}

QString branchFilterFor(const QString& sessionSubeId)
{
    if (sessionSubeId.isEmpty())
        return QStringLiteral(" 1=1 ");
    // The ID follows a literal 0: "5" gives "SUBEID=05". Rows with a null or zero SUBEID always
    // pass.
    return QStringLiteral(" (SUBEID=0") + sessionSubeId + QStringLiteral(" OR SUBEID IS NULL OR SUBEID=0) ");
}

void rebuildSubeFilterSQL()
{
    loginState().SubeFilterSQL = branchFilterFor(loginState().SessionSubeID);
}

QString joinedFilter(const QString& own, const QString& filter)
{
    return own.isEmpty() ? filter : own + QStringLiteral(" AND ") + filter;
}

bool isLoginFormName(const QString& formName)
{
    return formName.compare(QLatin1String("FLogin"), Qt::CaseInsensitive) == 0
        || formName.compare(QLatin1String("FLogin2"), Qt::CaseInsensitive) == 0;
}

RightNeeded openFormRight(FormKind kind, int mode, bool loginForm)
{
    if (loginForm)
        return RightNeeded::None;
    if (kind == FormKind::StdList)
        return mode == 0 ? RightNeeded::List : RightNeeded::UpdateOrSelect;
    return RightNeeded::Update;
}

RightNeeded showFormModalRight(FormKind kind, int page)
{
    if (kind == FormKind::Other)
        return RightNeeded::None;
    return page != 0 ? RightNeeded::Update : RightNeeded::List;
}

RightNeeded selectionRight(FormKind kind)
{
    return kind == FormKind::StdList ? RightNeeded::List : RightNeeded::Update;
}

QString sessionUserGroup()
{
    // Without FSDM the group is empty.
    return FSDM ? FSDM->UserG : QString();
}

bool rightGranted(RightNeeded right, const QString& formCaption)
{
    const QString group = sessionUserGroup();
    switch (right) {
    case RightNeeded::None: return true;
    case RightNeeded::List: return CanList(group, formCaption);
    case RightNeeded::Update: return CanUpdate(group, formCaption);
    case RightNeeded::UpdateOrSelect: return CanUpdate(group, formCaption) || CanSelect(group, formCaption);
    }
    // Reached only for a value outside the enum, which is denied.
    return false;
}

bool tabbedFormsOn()
{
    return sessionSettings().TabbedForms;
}

QString recordNotFoundText(const QString& formCaption)
{
    return QStringLiteral("Aradığınız kayıt bulunmadı ! (") + formCaption + QLatin1Char(')');
}

int selectionResult(int modalResult, bool chosen)
{
    // A chosen record overrides whatever the modal result was.
    return chosen ? kRecordChosen : modalResult;
}

void recordOpenedCaption(const QString& caption)
{
    // The file is Users.Cfg in the program folder.
    if (sessionSettings().FormNameRecording)
        recordFormCaption(QDir(Environment::current().programFolder).filePath(QStringLiteral("Users.Cfg")), caption);
}
