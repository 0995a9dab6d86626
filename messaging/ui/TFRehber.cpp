/*
 * The phone book window over the REHBER table, ordered by ADISOYADI. Its operations menu sends
 * SMS, imports account cards, mails the chosen rows, prints addresses and opens the current
 * contact's web page or mail, each through guarded. The group and gender editors complete from
 * option lists reread on each show, and the group file is watched while the window lives. An SMS
 * send wraps the chosen rows in ChosenContacts and hands them to a modal TFSendSMS.
 */
#include "messaging/ui/TFRehber.h"

#include "data/TDDSet.h"
#include "data/dataset/Field.h"
#include "forms/stdform/EditorColumns.h"
#include "forms/stdform/StdFormRules.h"
#include "messaging/sms/PhoneBook.h"
#include "messaging/sms/SmsSendForm.h"
#include "messaging/ui/TFSendSMS.h"
#include "forms/ui/grid/GridWidget.h"
#include "platform/Messages.h"
#include "platform/ProgramIdentity.h"
#include "platform/SilentAbort.h"
#include "platform/Translate.h"
#include "session/TFSDM.h"
#include "session/export/DesktopOpen.h"

#include <QAction>
#include <QCompleter>
#include <QFileSystemWatcher>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScopeGuard>
#include <QStringListModel>

namespace {

const QString kGroupsFile = QStringLiteral("TelGrup.txt");
const QString kGendersFile = QStringLiteral("Cins.txt");

// The phone book's chosen rows as the send window walks them.
class ChosenContacts final : public SmsContacts {
public:
    // rows are the grid's zero-based row numbers and the list is held by reference, so this object
    // must not outlive the dataset; SendSms keeps it on the stack for the window's whole run.
    ChosenContacts(TDDSet& list, QVector<int> rows) : m_list(list), m_rows(std::move(rows)) {}
    int count() const override { return int(m_rows.size()); }
    QString mobileAt(int index) const override
    {
        // Without a CEPTEL field every contact reads as having no mobile number, and the bulk send
        // skips them all.
        const db::Field* mobile = m_list.findField(QStringLiteral("CEPTEL"));
        return mobile ? m_list.valueAt(m_rows[index], mobile->index()).toString() : QString();
    }
    // setRecNo counts from 1, hence the +1: row 0 is record 1.
    void focus(int index) override { m_list.setRecNo(m_rows[index] + 1); }

private:
    TDDSet& m_list;
    QVector<int> m_rows;
};

// A line edit shows an action only by its icon; the desktop may have no icon theme.
QIcon textIcon(const QString& text)
{
    // A transparent background, so only the drawn character shows.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, text);
    return QIcon(pixmap);
}

void attachList(QLineEdit* editor, QStringListModel* list)
{
    auto* completer = new QCompleter(list, editor);
    // The popup lists every entry rather than only those matching the typed text.
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    editor->setCompleter(completer);
    // The whole list opens on a click into the empty editor, as a drop-down would.
    auto* open = editor->addAction(textIcon(QStringLiteral("▾")), QLineEdit::TrailingPosition);
    // For the group editor "GRUBU" this action is named "GRUBUListe".
    open->setObjectName(editor->objectName() + QStringLiteral("Liste"));
    QObject::connect(open, &QAction::triggered, editor, [completer] {
        // An empty prefix makes the popup list everything, whatever the editor holds.
        completer->setCompletionPrefix(QString());
        completer->complete();
    });
}

}  // namespace

TFRehber::TFRehber(QWidget* parent)
    : TFStdDev(parent),
      m_groups(new QStringListModel(this)),
      m_genders(new QStringListModel(this)),
      m_groupFile(new QFileSystemWatcher(this))
{
    setObjectName(QStringLiteral("FRehber"));
    setWindowTitle(QStringLiteral("Rehber"));
    tDBG->eTableName = QStringLiteral("REHBER");
    tDBG->eOrder = QStringLiteral("ADISOYADI");
    KayitSayfasiAktif = true;
    // F2 is the phone book's SMS command; editing keeps its button and double-click.
    if (QAction* edit = action(QStringLiteral("AYenile")); edit && edit->shortcut() == QKeySequence(Qt::Key_F2))
        edit->setShortcut(QKeySequence());

    addOperation("mnuSMS", QStringLiteral("F2 SMS Gönder"), QKeySequence(Qt::Key_F2), &TFRehber::SendSms);
    addOperation("mnuCariEkle", QStringLiteral("F3 Cari Kartları Ekle"), QKeySequence(Qt::Key_F3), &TFRehber::ImportAccounts);
    addOperation("mnuEMail", QStringLiteral("F4 EMail At"), QKeySequence(Qt::Key_F4), &TFRehber::MailSelected);
    QMenu* prints = bbislem->addMenu(QStringLiteral("&1 Adres Yazdır"));
    prints->setObjectName(QStringLiteral("mnuAdresYazdir"));
    const struct {
        const char* name;
        const char* caption;
        const char* design;
        const char* what;
    } printItems[] = {{"mnuEtiket", "Etiket Bas", "Etiket", "Etiket"},
                      {"mnuKZarf", "Küçük Zarf Bas", "KZarf", "Küçük Zarf"},
                      {"mnuBZarf", "Büyük Zarf Bas", "BZarf", "Büyük Zarf"}};
    for (const auto& p : printItems) {
        QAction* item = prints->addAction(QString::fromUtf8(p.caption));
        item->setObjectName(QString::fromLatin1(p.name));
        // design and what are copied into the lambda, since p lives only during the loop.
        connect(item, &QAction::triggered, this, [this, design = QString::fromLatin1(p.design), what = QString::fromUtf8(p.what)] {
            guarded([&] { PrintAddresses(design, what); });
        });
    }
    addOperation("mnuWeb", QStringLiteral("Web"), {}, &TFRehber::OpenWeb);
    addOperation("mnuMailKisi", QStringLiteral("e-mail"), {}, &TFRehber::MailContact);
    bbislem->menuAction()->setVisible(true);

    // The group list file is edited outside the program: the list follows each save.
    connect(m_groupFile, &QFileSystemWatcher::fileChanged, this, [this](const QString& path) {
        m_groups->setStringList(LoadOptList(kGroupsFile, builtInGroups()));
        if (!m_groupFile->files().contains(path))
            m_groupFile->addPath(path);  // an editor that saves by renaming replaces the watched file
    });
}

QAction* TFRehber::addOperation(const char* name, const QString& caption, const QKeySequence& key, void (TFRehber::*run)(),
                                QMenu* menu)
{
    QAction* item = (menu ? menu : bbislem)->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(key);
    item->setShortcutContext(Qt::WindowShortcut);
    // Adding the action to the window as well lets its window shortcut fire while the menu is
    // closed.
    QWidget::addAction(item);
    // run is a member pointer, called on this inside guarded, as the print items are.
    connect(item, &QAction::triggered, this, [this, run] { guarded([this, run] { (this->*run)(); }); });
    return item;
}

void TFRehber::showEvent(QShowEvent* event)
{
    // The import command is hidden in module 1 and shown in every other; this is checked on each
    // show.
    if (QAction* import = findChild<QAction*>(QStringLiteral("mnuCariEkle")))
        import->setVisible(programIdentity().ModuleNo != 1);
    loadLists();
    TFStdDev::showEvent(event);
}

void TFRehber::loadLists()
{
    m_groups->setStringList(LoadOptList(kGroupsFile, builtInGroups()));
    m_genders->setStringList(LoadOptList(kGendersFile, builtInGenders()));
    const QString groups = optListPath(kGroupsFile);
    // The path is added only when not watched yet, so repeated shows do not add it again.
    if (!m_groupFile->files().contains(groups))
        m_groupFile->addPath(groups);
}

// Every contact column is listed (and so edited on the record page); the user's column layout hides
// the ones a list does not need.
void TFRehber::setupFields()
{
    showEditorColumns(*tDBG, {{"ADISOYADI", "Adı Soyadı"}, {"FIRMA", "Firma"},        {"CEPTEL", "Cep Tel"},
                              {"ISTEL", "İş Tel"},         {"EMAIL", "E Mail"},       {"GRUBU", "Grubu"},
                              {"CINSIYETI", "Cins."},      {"GOREVI", "Görevi"},      {"ISADRES", "İş Adresi"},
                              {"ISADRES2", "İş Adresi 2"}, {"ISADRES3", "İş Adresi 3"}, {"ISPKODU", "İş PKodu"},
                              {"ISTEL2", "İş Tel 2"},      {"ISTEL3", "İş Tel 3"},    {"ISFAXNO", "İş Fax No"},
                              {"EVADRES", "Ev Adresi"},    {"EVADRES2", "Ev Adresi 2"}, {"EVADRES3", "Ev Adresi 3"},
                              {"EVPKODU", "Ev PKodu"},     {"EVTEL", "Ev Tel"},       {"EVFAX", "Ev Fax"},
                              {"ARACTEL", "Araç Tel"},     {"DYERI", "D.Yeri"},       {"DTARIHI", "D. Tarihi"},
                              {"BABAADI", "Baba Adı"},     {"VD", "Vergi D"},         {"VDNO", "VD No"},
                              {"YAZISMA", "Yazış Adr."},   {"WEB", "Web Adresi"},     {"NOT", "Notlar"},
                              {"NOTLAR", "Not"},           {"OzelKod1", "Özel Kod 1"}, {"OzelKod2", "Özel Kod 2"}});
}

void TFRehber::buildRecordEditors()
{
    TFStdDev::buildRecordEditors();
    // Checking for a completer keeps a second build from attaching the list and the edit action
    // twice.
    if (auto* group = findChild<QLineEdit*>(QStringLiteral("GRUBU")); group && !group->completer()) {
        attachList(group, m_groups);
        QAction* editList = group->addAction(textIcon(QStringLiteral("…")), QLineEdit::TrailingPosition);
        editList->setObjectName(QStringLiteral("btnGrupDuzenle"));
        editList->setToolTip(QStringLiteral("Grup listesini düzenle (") + kGroupsFile + QLatin1Char(')'));
        // The button opens the group file with the desktop's program; the watcher brings the saved
        // list back.
        connect(editList, &QAction::triggered, this, [] { OpenWithDesktop(optListPath(kGroupsFile)); });
    }
    if (auto* gender = findChild<QLineEdit*>(QStringLiteral("CINSIYETI")); gender && !gender->completer())
        attachList(gender, m_genders);
}

QVector<int> TFRehber::chosenRows() const
{
    QVector<int> rows = listGrid()->selectedRows();
    // With no grid selection the current record stands in; a closed or empty table gives no rows.
    if (rows.isEmpty() && tDBG->isActive() && !tDBG->isEmpty())
        rows = {tDBG->currentRow()};
    return rows;
}

QString TFRehber::currentText(const char* field) const
{
    // Empty when the table is closed, empty, or lacks the field.
    const db::Field* f = tDBG->isActive() && !tDBG->isEmpty() ? tDBG->findField(QString::fromLatin1(field)) : nullptr;
    return f ? f->asString() : QString();
}

void TFRehber::SendSms()
{
    const QVector<int> rows = chosenRows();
    if (rows.isEmpty())
        ShowErrorStop(QStringLiteral("Kayıt Yok!"));
    // The question starts with the row count, so three selected rows put "3" in front of it.
    if (!ConfirmMsg(QString::number(rows.size())
                    + Translate(QStringLiteral(" Adet Seçili Kayıda SMS Gönderilecektir. Emin misiniz ? "))))
        return;
    ChosenContacts contacts(*tDBG, rows);
    QPointer<TFSendSMS> window = new TFSendSMS(this);
    window->setContacts(&contacts);
    window->exec();
    // exec is modal, so contacts outlives every use; the QPointer makes the delete do nothing if
    // the window was already destroyed.
    delete window.data();
}

void TFRehber::ImportAccounts()
{
    if (!ConfirmMsg(QStringLiteral("Rehberde Olmayan Cari Kartlar Eklenecektir; Emin misiniz ?")))
        return;
    // The table is closed during the import and reopened by AFilitre through the guard, even when
    // the import stops.
    tDBG->close();
    const auto reopen = qScopeGuard([this] { AFilitre(); });
    ImportAccountCards();
}

void TFRehber::MailSelected()
{
    const db::Field* email = tDBG->findField(QStringLiteral("EMAIL"));
    QStringList addresses;
    for (const int row : chosenRows())
        addresses << tDBG->valueAt(row, email->index()).toString();
    const QString mailto = bulkMailto(addresses);
    if (mailto.isEmpty())
        ShowErrorStop(QStringLiteral("Seçili kayıtlarda e-posta adresi yok."));
    OpenWithDesktop(mailto);
}

void TFRehber::PrintAddresses(const QString& designName, const QString& what)
{
    // The design name appears only in the notice below; what names the item in this confirmation.
    if (!ConfirmMsg(QStringLiteral("Listedeki Kayıtlara ") + what + QStringLiteral(" Basılacaktır ; Onaylar mısınız ?")))
        return;
    // The designed reports printed by name are not part of this program yet.
    showNotAvailable(QStringLiteral("\"") + designName + QStringLiteral("\" raporu (adı ile rapor yazdırma)"));
}

void TFRehber::OpenWeb()
{
    const QString web = currentText("WEB");
    const std::optional<QString> address = webAddressOf(web);
    // A blank or spaces-only WEB gives "Web adresi yok."; any other text webAddressOf refuses is
    // quoted back in the error.
    if (!address)
        ShowErrorStop(web.trimmed().isEmpty() ? QStringLiteral("Web adresi yok.")
                                              : QStringLiteral("Web adresi açılamaz: ") + web);
    OpenWithDesktop(*address);
}

void TFRehber::MailContact()
{
    const QString email = currentText("EMAIL");
    if (email.trimmed().isEmpty())
        ShowErrorStop(QStringLiteral("E-posta adresi yok."));
    // With FSDM null the mail goes without a user name.
    OpenWithDesktop(contactMailto(email, FSDM ? FSDM->UserName : QString()));
}
