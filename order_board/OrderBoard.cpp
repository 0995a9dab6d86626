#include "order_board/OrderBoard.h"

#include "data/SqlHelpers.h"
#include "data/TDDSet.h"
#include "data/TNovartaDB.h"
#include "data/schema/SchemaAssurance.h"
#include "order_board/SoundPlayer.h"
#include "order_board/WaiterNotification.h"
#include "platform/DialogService.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "session/ConfigStore.h"
#include "session/TFSDM.h"

#include <QDir>

using db::DbError;
using db::FieldKind;

namespace {

const QString kRovuStatement = QStringLiteral(
    "SELECT ADISYON.TARIH,ADSSATIR.COUNTER,ADISYON.FISNO,ADISYON.MASANO,ADSSATIR.GARSONKODU AS GKODU,G.GADI,"
    "ADSSATIR.SAAT AS  ASAATI,STOK.ADI AS URUNADI,ADET,SIP,ADSSATIR.ACIKLAMA,ADSSATIR.GONDERILDI  FROM FSSTRARV AS "
    "ADSSATIR  INNER JOIN FISARSIV AS ADISYON ON ADISYON.FISCOUNTER=ADSSATIR.FISCOUNTER  LEFT JOIN GARSON AS G ON "
    "G.GKODU=ADSSATIR.GARSONKODU  INNER JOIN STOK ON STOK.STOKID=ADSSATIR.STOKID WHERE ISNULL(ADSSATIR.GONDERILDI,0)=0 "
    "AND STOK.EK5='LCD' AND [POSTURU] AND TARIH IN(SELECT MIN(TARIH) FROM PTARIH) ORDER BY COUNTER ");

const QString kStatement = QStringLiteral(
    "SELECT ADISYON.TARIH,ADSSATIR.COUNTER,ADISYON.FISNO,ADISYON.MASANO,ADSSATIR.GARSONKODU AS GKODU,G.GADI,"
    "ADSSATIR.SAAT AS  ASAATI,STOK.ADI AS URUNADI,ADET,SIP,ADSSATIR.ACIKLAMA,ADSSATIR.GONDERILDI  FROM FSSTRARV AS "
    "ADSSATIR  INNER JOIN FISARSIV AS ADISYON ON ADISYON.FISCOUNTER=ADSSATIR.FISCOUNTER  LEFT JOIN GARSON AS G ON "
    "G.GKODU=ADSSATIR.GARSONKODU  INNER JOIN STOK ON STOK.STOKID=ADSSATIR.STOKID WHERE ISNULL(GONDERILDI,0)=0  AND "
    "LEFT(MASANO,1)<>'Z' AND STOK.EK5='LCD' AND [POSTURU] AND  TARIH IN(SELECT MIN(TARIH) FROM PTARIH) ORDER BY COUNTER ");

const QString kSaatDefault = QStringLiteral(
    "IF (SELECT count(*) FROM sysobjects WHERE name='DF_FSSTRARV_SAAT')=0 \r\n ALTER TABLE dbo.FSSTRARV ADD CONSTRAINT "
    "DF_FSSTRARV_SAAT DEFAULT GETDATE() FOR SAAT");

const QString kSection = QStringLiteral("Siparis");
const QString kStationKey = QStringLiteral("Aktif Sekme(0:Yiyecek 1:İçecek 2:Diğer)");

// Held while the board works, so a timer tick that arrives meanwhile (during a network wait or
// a dialog) does not start a second refresh on the same dataset.
class BusyScope {
public:
    explicit BusyScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~BusyScope() { m_flag = false; }

private:
    bool& m_flag;
};

void declareFields(TDDSet* t)
{
    using db::FieldDef;
    const int centred = int(Qt::AlignCenter);
    t->addField({.name = "COUNTER", .kind = FieldKind::AutoInc, .displayLabel = "Satır Kayıt No", .readOnly = true, .displayWidth = 102});
    t->addField({.name = "FISNO", .kind = FieldKind::Integer, .displayLabel = "Fiş No", .displayWidth = 122, .alignment = centred, .headerAlignment = centred});
    t->addField({.name = "MASANO", .kind = FieldKind::WideString, .size = 10, .displayLabel = "Masa No", .displayWidth = 115, .alignment = centred, .headerAlignment = centred});
    t->addField({.name = "ASAATI", .kind = FieldKind::DateTime, .displayLabel = "Saat", .displayFormat = "hh:nn", .displayWidth = 121});
    t->addField({.name = "URUNADI", .kind = FieldKind::WideString, .size = 50, .displayLabel = "Ürün Adı", .displayWidth = 200});
    t->addField({.name = "SIP", .kind = FieldKind::Boolean, .displayLabel = "Sipariş", .visible = false, .displayWidth = 66});
    t->addField({.name = "ADET", .kind = FieldKind::Float, .displayLabel = "Adet", .displayWidth = 98, .alignment = centred, .headerAlignment = centred});
    t->addField({.name = "ACIKLAMA", .kind = FieldKind::WideString, .size = 100, .displayLabel = "Açıklama", .displayWidth = 175});
    t->addField({.name = "GKODU", .kind = FieldKind::String, .size = 20, .displayLabel = "Garson Kodu", .visible = false, .displayWidth = 130});
    t->addField({.name = "GONDERILDI", .kind = FieldKind::Boolean, .displayLabel = "Gönderildi", .visible = false, .displayWidth = 63});
    t->addField({.name = "GADI", .kind = FieldKind::String, .size = 20, .displayLabel = "Garson Adı"});
}

QString stationCondition(int station)
{
    switch (station) {
    case OrderBoard::Food: return QStringLiteral("POSTURU=1");
    case OrderBoard::Drinks: return QStringLiteral("POSTURU=2");
    default: return QStringLiteral("1=1");
    }
}

}  // namespace

int boardNumber(const QString& text, int def)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : def;
}

OrderBoard::OrderBoard(SoundPlayer* sound, QObject* parent) : QObject(parent), m_sound(sound)
{
    tSip = new TDDSet(this);
    tSip->setObjectName(QStringLiteral("tSip"));
    tSip->eTableName = QStringLiteral("ADSSATIR");
    declareFields(tSip);
    if (m_sound)
        m_sound->onError = [this](const QString& message) { reportSoundError(message); };
}

QString OrderBoard::statementTemplate(bool rovuAktif)
{
    return rovuAktif ? kRovuStatement : kStatement;
}

QString OrderBoard::boardStatement(int station) const
{
    QString sql = statementTemplate(RovuAktif);
    return sql.replace(QStringLiteral("[POSTURU]"), stationCondition(station));
}

void OrderBoard::ensureSaatDefault()
{
    if (!FSDM->DB->isSqlServer())
        return;  // the embedded database gives SAAT no server default
    try {
        FSDM->DB->execute(kSaatDefault);
    } catch (const DbError& e) {
        // A default that the column already has under another name is what this step wants.
        if (!e.message().contains(QLatin1String("DEFAULT"), Qt::CaseInsensitive))
            ShowMsg(e.message());
    }
}

BoardSettings OrderBoard::prepare()
{
    AddColumnIfMissing(QStringLiteral("FSSTRARV"), QStringLiteral("GONDERILDI"), QStringLiteral("BIT"));
    AddColumnIfMissing(QStringLiteral("FSSTRARV"), QStringLiteral("SAAT"), QStringLiteral("DATETIME DEFAULT GETDATE()"));
    ensureSaatDefault();
    EnsureBoardView();
    tSip->setConnection(FSDM->DB);
    RovuAktif = ConfigValue(kSection, QStringLiteral("ROVU Aktif"), QStringLiteral("0")) == QLatin1String("1");
    BoardSettings settings;
    settings.headerFontSize = boardNumber(ConfigValue(kSection, QStringLiteral("Baslik Font Buyukluk"), "14"), 14);
    settings.oddRowFontSize = boardNumber(ConfigValue(kSection, QStringLiteral("Tek Satir Font Buyukluk"), "14"), 14);
    settings.evenRowFontSize = boardNumber(ConfigValue(kSection, QStringLiteral("Cift Satir Font Buyukluk"), "14"), 14);
    settings.scrollBarWidth = boardNumber(ConfigValue(kSection, QStringLiteral("Scroll Genislik"), "50"), 50);
    settings.startStation = boardNumber(ConfigValuePC(kSection, kStationKey, QStringLiteral("0")), 0);
    return settings;
}

void OrderBoard::selectStation(int station)
{
    m_station = station;
    tSip->close();
    if (station < 0)
        return;
    tSip->setCommandText(boardStatement(station));
    try {
        tSip->open();
        m_lastGood = Environment::current().now();
        setDatabaseDown(false);
    } catch (const DbError&) {
        // Opened again by the next refresh once the database answers.
        setDatabaseDown(true);
    }
}

bool OrderBoard::requeryKeepingFocus(int counter)
{
    tSip->disableControls();
    try {
        if (tSip->isActive())
            tSip->requery();
        else
            tSip->open();
    } catch (const DbError&) {
        tSip->enableControls();
        setDatabaseDown(true);
        return false;
    }
    if (counter)
        tSip->locate(QStringLiteral("COUNTER"), {counter});
    tSip->enableControls();
    m_lastGood = Environment::current().now();
    setDatabaseDown(false);
    return true;
}

void OrderBoard::refresh()
{
    if (m_busy || m_station < 0)
        return;
    if (!tSip->isActive() && !m_databaseDown)
        return;
    {
        BusyScope busy(m_busy);
        if (!tSip->isActive())
            tSip->setCommandText(boardStatement(m_station));
        const int oldCount = tSip->recordCount();
        const int counter = tSip->isEmpty() ? 0 : tSip->fieldByName(QStringLiteral("COUNTER"))->asInteger();
        if (!requeryKeepingFocus(counter))
            return;
        if (tSip->recordCount() > oldCount)
            MuzikCal();
    }
    emit refreshed();
}

void OrderBoard::MuzikCal()
{
    if (m_sound)
        m_sound->play(QDir(Environment::current().programFolder).filePath(QStringLiteral("siparis.wav")));
}

void OrderBoard::reportSoundError(const QString& message)
{
    if (m_soundErrorShown)
        return;
    m_soundErrorShown = true;
    ShowMsg(message);
}

void OrderBoard::setDatabaseDown(bool down)
{
    if (down == m_databaseDown)
        return;
    m_databaseDown = down;
    if (!down)
        m_toldNothingSaved = false;
    emit databaseStateChanged(down);
}

// Posts the flag; false when nothing was written (the line went meanwhile, or the database is away).
bool OrderBoard::postPreparedFlag()
{
    try {
        tSip->edit();
        tSip->fieldByName(QStringLiteral("GONDERILDI"))->setValue(true);
        tSip->post();
        return true;
    } catch (const DbError& e) {
        tSip->cancel();
        if (e.kind() == db::ErrorKind::RecordChanged) {
            // Another station prepared it: it leaves this board at the requery, nothing is sent twice.
            requeryKeepingFocus(0);
            return false;
        }
        setDatabaseDown(true);
        if (!m_toldNothingSaved) {
            m_toldNothingSaved = true;
            ShowMsg(QStringLiteral("Veritabanına bağlanılamıyor: \"Hazırlandı\" kaydedilmedi. Bağlantı gelince tekrar basın."));
        }
        return false;
    }
}

void OrderBoard::markPrepared()
{
    if (m_busy || !tSip->isActive() || tSip->isEmpty())
        return;
    BusyScope busy(m_busy);
    if (!postPreparedFlag())
        return;
    const int counter = tSip->fieldByName(QStringLiteral("COUNTER"))->asInteger();
    const int ticket = SQLLookupInt(QStringLiteral("SELECT FISCOUNTER FROM ADSSATIR WHERE COUNTER=0") + QString::number(counter));
    const QString message = QLatin1Char('[') + tSip->fieldByName(QStringLiteral("MASANO"))->asString()
        + QStringLiteral("] nolu masa için [") + tSip->fieldByName(QStringLiteral("URUNADI"))->asString()
        + QStringLiteral("] Hazırlandı.");
    NotifyWaiter(ticket, message, tSip->fieldByName(QStringLiteral("GKODU"))->asString());
    tSip->next();
    requeryKeepingFocus(tSip->fieldByName(QStringLiteral("COUNTER"))->asInteger());
}
