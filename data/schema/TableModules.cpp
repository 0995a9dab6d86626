/*
 * Describes as data every table the suite's modules create, grouped into five TableModule objects:
 * the standard framework tables and point-of-sale tables of the company database, the shared setup
 * database, and two front-office modules that hold no tables. Each module is built once, on the
 * first call of its accessor, from a function returning its table vector, and lives until the
 * program ends, so the pointers allTableModules returns stay valid. Tables listed in several
 * modules come from function-local statics and are copied into each module, keeping the entries
 * identical. findTable searches the modules in a fixed order and returns the first definition of a
 * name, so a shared table resolves to the standard module's copy.
 */
#include "data/schema/TableModules.h"

namespace schema {

namespace {

using K = db::FieldKind;
// Short aliases keep each column entry to one brace: {"KODU", WS, 15} is a WideString of 15
// characters, while an entry without a size, such as {"SIRANO", Int}, takes size 0.
constexpr K Auto = K::AutoInc;
constexpr K Int = K::Integer;
constexpr K Small = K::SmallInt;
constexpr K Flt = K::Float;
constexpr K Bool = K::Boolean;
constexpr K DT = K::DateTime;
constexpr K Date = K::Date;
constexpr K WS = K::WideString;
constexpr K Str = K::String;
constexpr K WMemo = K::WideMemo;
constexpr K Guid = K::Guid;
constexpr K Blob = K::Blob;

// Most tables of the suite are keyed by an identity column named after the table.
TableDef idTable(const QString& name, QVector<ColumnDef> columns)
{
    // The identity goes first because TableDef takes its first column as the key. idTable("DEPO",
    // {KODU, ADI}) yields DEPOID (AutoInc), KODU, ADI, keyed by DEPOID, which SQLite creates as an
    // AUTOINCREMENT key and SQL Server as INT IDENTITY(1,1).
    columns.prepend({name + QLatin1String("ID"), Auto});
    // columns arrives by value, so the prepend changes a local copy that is then moved into the
    // definition.
    return {name, std::move(columns)};
}

// ---------------------------------------------------------------------------------------------
// Tables listed in more than one module

const TableDef& SAYACLAR()
{
    // The counter table: TABLENAME, the key, holds a table name and SIRANO the next number, the
    // two columns the SPREADID2 procedure reads and advances. Built on first call and copied into
    // the standard and setup modules.
    static const TableDef t{"SAYACLAR", {{"TABLENAME", WS, 50}, {"SIRANO", Int}}};
    return t;
}

const TableDef& DEPO()
{
    // Listed in both the standard and the point-of-sale module; the single static keeps both
    // entries alike.
    static const TableDef t = idTable("DEPO", {{"KODU", WS, 15}, {"ADI", WS, 50}});
    return t;
}

// GUID leads because the first column is the key; the report tree is keyed by it, while REPORTID
// is the identity that report rights refer to.
const TableDef& RT_REPORTS()
{
    // The key is a 50-character text GUID, so SQL Server creates it as NVARCHAR(50) and SQLite as
    // a NOT NULL PRIMARY KEY text column. REPORTID, an AutoInc column that is not first, is
    // numbered by a trigger on SQLite and becomes INT IDENTITY(1,1) through the column repair on
    // SQL Server. Shared by the standard and setup modules.
    static const TableDef t{"RT_REPORTS",
                            {
                                {"GUID", WS, 50},
                                {"KULLANICI_ID", Int},
                                {"SOL", Int},
                                {"UST", Int},
                                {"GENISLIK", Int},
                                {"YUKSEKLIK", Int},
                                {"BASLIK", WS, 50},
                                {"MESAJ", WMemo},
                                {"SILINDI", Bool},
                                {"RENK", Int},
                                {"GORUNURLUK", Int},
                                {"YENI_MI", Int},
                                {"TARIH", DT},
                                {"FIRMAID", Int},
                                {"STAKIPID", Int},
                                {"REPORTID", Auto},
                                {"REPORTTYPE", Int},
                                {"MODULEID", Int},
                                {"TITLE", WS, 100},
                                {"SQL", WMemo},
                                {"GRIDDESIGN", WMemo},
                                {"FRDESIGN", WMemo},
                                {"PAGEDESIGN", WMemo},
                                {"STYLESNAME", WS, 50},
                                {"DEFAULTFORMAT", Int},
                                {"PARENTID", Int},
                                {"VIEW1", WMemo},
                                {"VIEW2", WMemo},
                                {"VIEW3", WMemo},
                                {"VIEW4", WMemo},
                                {"VIEW5", WMemo},
                                {"ORDERNO", Int},
                                {"VIEW1_TITLE", WS, 50},
                                {"VIEW2_TITLE", WS, 50},
                                {"VIEW3_TITLE", WS, 50},
                                {"VIEW4_TITLE", WS, 50},
                                {"VIEW5_TITLE", WS, 50},
                                {"PIVOTDESIGN", WMemo},
                                {"PIVOT_VIEW1", WMemo},
                                {"PIVOT_VIEW2", WMemo},
                                {"PIVOT_VIEW3", WMemo},
                                {"PIVOT_VIEW4", WMemo},
                                {"PIVOT_VIEW5", WMemo},
                                {"MASTERGUID", WS, 50},
                                {"KEYFIELDS", WS, 50},
                                {"RPRNAME", WS, 50},
                            }};
    return t;
}

// ---------------------------------------------------------------------------------------------
// Company database: framework tables

QVector<TableDef> standardTables()
{
    // Keys follow column order, not names: USER is keyed by KODU, a 15-character String, with its
    // USERID identity in the middle, numbered on SQLite by a trigger; DOVIZ is keyed by KODU;
    // PTARIH by its only column TARIH, a DateTime key SQL Server creates as DATETIME; OTEL by the
    // text column OTEL; FORMLAR by FORMADI; REHBER by the identity COUNTER. ERISIM's columns match
    // the fixed ERISIM text of the session tables, and OTEL's columns, all Integer or WideString,
    // are what otelTable turns into its session text.
    return {
        SAYACLAR(),
        {"CONFIG",
         {{"CONFIGID", Auto},
          {"PROGNAME", WS, 50},
          {"SECTIONSTR", WS, 200},
          {"KEYNAME", WS, 200},
          {"VALUESTR", WS, 200},
          {"TYPES", Small},
          {"ALTERNATIVES", WS, 255}}},
        {"SUBELER",
         {{"SUBEID", Auto},
          {"SUBEKODU", WS, 10},
          {"SUBEADI", WS, 50},
          {"HOTELCONNSTR", WS, 500},
          {"PERSONELCONNSTR", WS, 500},
          {"VORSACONNSTR", WS, 500}}},
        {"USER", {{"KODU", Str, 15},   {"ADI", Str, 50},    {"GOREVI", Str, 50},  {"DEPT", Str, 50},  {"SIFRESI", Str, 50},
                  {"YETKISI", Small},  {"DIL", WS, 3},      {"GRUBU", WS, 15},    {"SKODU", WS, 250}, {"SUBEID", Int},
                  {"ONBURO", Small},   {"STOK", Small},     {"SANTRAL", Small},   {"POS", Small},     {"MORVIL", Small},
                  {"MUHASEBE", Small}, {"PERSONEL", Small}, {"VORSA", Small},     {"YGRUBU", Bool},   {"RAPORLAR", Small},
                  {"DEPOID", Int},     {"USERID", Auto},    {"SATINALMA", Small}, {"DUVRA", Small},   {"PELVAR", Small},
                  {"MUHONAY", Int}}},
        {"USERD",
         {{"USERDID", Auto},
          {"USERID", Int},
          {"KODU", Str, 15},
          {"FGRUBU", WS, 50},
          {"FORM", Str, 100},
          {"LISTE", Bool},
          {"EKLE", Bool},
          {"YENILE", Bool},
          {"SIL", Bool},
          {"SEC", Bool},
          {"COGALT", Bool},
          {"YAZDIR", Bool},
          {"RAPOR", Bool},
          {"DETAY", Bool},
          {"GORUNTULE", Bool}}},
        {"DOVIZ", {{"KODU", WS, 10}, {"ADI", WS, 50}, {"TCMBKODU", WS, 10}, {"ISONUM", Int}}},
        idTable("DOVIZISL",
                {{"KODU", WS, 10},
                 {"TARIH", DT},
                 {"KUR1", Flt},
                 {"KUR2", Flt},
                 {"KUR3", Flt},
                 {"KUR4", Flt},
                 {"MBDOVSATIS", Flt},
                 {"MBEFALIS", Flt},
                 {"MBEFSATIS", Flt}}),
        idTable("DOVIZBOZISL", {{"TARIH", DT}, {"KODU", WS, 10}, {"TUTAR", Flt}, {"KUR", Flt}, {"ACIKLAMA", WS, 100}}),
        {"LOG",
         {{"LOGID", Auto},
          {"TARIH", DT},
          {"SAAT", WS, 11},
          {"USER", WS, 15},
          {"ISLEM", WS, 50},
          {"TABLE", WS, 50},
          {"ICERIK1", WMemo},
          {"KAYITNO", WS, 50},
          {"DEGISIKLIK", WS, 100}}},
        {"PTARIH", {{"TARIH", DT}}},
        {"OTEL",
         {{"OTEL", WS, 50},
          {"ODASAYI", Int},
          {"KISISAYI", Int},
          {"UNVAN", WS, 250},
          {"ADRES", WS, 250},
          {"VD", WS, 30},
          {"VDNO", WS, 15},
          {"YETKILI", WS, 20},
          {"TEL", WS, 20},
          {"FAX", WS, 50},
          {"CEP", WS, 20},
          {"OTELADI", WS, 50}}},
        idTable("SBIRIM", {{"KODU", WS, 10}, {"ADI", WS, 50}}),
        idTable("TAKVIM", {{"TARIH", Date}, {"ACIKLAMA", WS, 200}}),
        DEPO(),
        {"FORMLAR", {{"FORMADI", WS, 100},
                     {"CLASSNAME", WS, 50},
                     {"CAPTION", WS, 100},
                     {"TASARIMAKTIF", Small},
                     {"KAYITSAYFASIAKTIF", Small},
                     {"WSTATE", Small},
                     {"WIDTH", Int},
                     {"HEIGHT", Int},
                     {"FLEFT", Int},
                     {"FTOP", Int},
                     {"MAXKAYIT", Int},
                     {"LBASLIK", WS, 100},
                     {"KBASLIK", WS, 100},
                     {"DBASLIK", WS, 100},
                     {"LGIRIS", Small},
                     {"DGIRIS", Small},
                     {"DETAYTABLO", WS, 50},
                     {"DETAYKEY", WS, 50},
                     {"MASTERKEY", WS, 50},
                     {"ETABLENAME", WS, 250},
                     {"EFILTER", WS, 150},
                     {"ECOLUMNS", WS, 100},
                     {"EORDER", WS, 15},
                     {"TARIHALANI", WS, 50},
                     {"TARIHARALIGI", Int},
                     {"TABALAN", WS, 50},
                     {"TABGENISLIK", Int},
                     {"TABSQL", WS, 250},
                     {"TABS", WS, 500},
                     {"ZORUNLUALAN", WS, 500},
                     {"ETIKETLER", WMemo}}},
        idTable(
            "MESAJ",
            {{"GONDEREN", WS, 15}, {"ALAN", WS, 15}, {"TARIH", DT}, {"KONU", WS, 100}, {"MESAJ", WS, 1000}, {"OKUNDU", Bool}}),
        idTable("TBL_NOTLAR", {{"TABLO", WS, 50}, {"KAYITID", Int}, {"TARIH", DT}, {"NOTLAR", WMemo}}),
        {"REHBER", {{"COUNTER", Auto},    {"ADISOYADI", WS, 50}, {"DYERI", WS, 15},    {"BABAADI", WS, 15},  {"DTARIHI", Date},
                    {"CINSIYETI", WS, 5}, {"YAZISMA", WS, 2},    {"NOT", WS, 1500},    {"FIRMA", WS, 100},   {"ISADRES", WS, 55},
                    {"ISADRES2", WS, 40}, {"ISADRES3", WS, 40},  {"ISPKODU", WS, 7},   {"VD", WS, 25},       {"VDNO", WS, 15},
                    {"EMAIL", WS, 50},    {"ISTEL", WS, 20},     {"ISTEL2", WS, 20},   {"ISTEL3", WS, 20},   {"ISFAXNO", WS, 20},
                    {"CEPTEL", WS, 14},   {"EVADRES", WS, 55},   {"EVADRES2", WS, 40}, {"EVADRES3", WS, 40}, {"EVPKODU", WS, 7},
                    {"EVTEL", WS, 20},    {"EVFAX", WS, 20},     {"GRUBU", WS, 30},    {"GOREVI", WS, 30},   {"ARACTEL", WS, 20},
                    {"NOTLAR", WS, 250},  {"WEB", WS, 100},      {"OzelKod1", WS, 30}, {"OzelKod2", WS, 30}}},
        {"ERISIM", {{"ERISIMID", Auto}, {"USERID", Int}, {"SUBEID", Int}, {"TARIH", DT}, {"SAAT", DT}, {"STATU", WS, 1}}},
        idTable("GENELBILGI", {{"BASLIK", WS, 100}, {"BILGI", WMemo}}),
        idTable("ISTAKIP",
                {{"TARIH", DT},
                 {"ISTAKIPDEPARTMANID", Int},
                 {"KONU", WS, 200},
                 {"ACIKLAMA", WMemo},
                 {"DURUM", Small},
                 {"USERID", Int}}),
        idTable("ISTAKIPDEPARTMAN", {{"ADI", WS, 50}}),
        RT_REPORTS(),
        idTable("FORMDETAY",
                {{"FORMADI", WS, 100},
                 {"ALANADI", WS, 50},
                 {"BASLIK", WS, 100},
                 {"SIRA", Int},
                 {"GENISLIK", Int},
                 {"GORUNUR", Bool}}),
        idTable("SUBEFIRMALAR", {{"SUBEID", Int}, {"FIRMAADI", WS, 100}}),
    };
}

// ---------------------------------------------------------------------------------------------
// Company database: point of sale

TableDef FISARSIV()
{
    // FISCOUNTER is a plain Integer key, so neither generator treats it as an identity. Every
    // other column reaches SQL Server as one ALTER TABLE ADD of the column repair, Flt as FLOAT,
    // Small as SMALLINT and Bool as BIT.
    return {"FISARSIV",
            {
                {"FISCOUNTER", Int},
                {"DEPKODU", WS, 5},
                {"MASANO", WS, 10},
                {"TARIH", DT},
                {"ASAATI", DT},
                {"KSAATI", DT},
                {"FISNO", Int},
                {"ODERNO", Int},
                {"ADISYONNO", Int},
                {"GARSONKODU", WS, 5},
                {"YETKILIKODU", WS, 5},
                {"TUR", Small},
                {"MUSTERIKODU", WS, 20},
                {"MUSTERIADI", WS, 100},
                {"MUSTERIBAKIYE", Flt},
                {"INDORAN", Flt},
                {"INDTOPLAM", Flt},
                {"SERVISORAN", Flt},
                {"SERVISTUTAR", Flt},
                {"TOPLAM", Flt},
                {"FUNVANI", WS, 100},
                {"FADRESI1", WS, 100},
                {"FADRESI2", WS, 100},
                {"FVD", WS, 30},
                {"FVDNO", WS, 15},
                {"KDV", Flt},
                {"MATRAH", Flt},
                {"ONAKIT", Flt},
                {"OKK", Flt},
                {"OTICKET", Flt},
                {"OACIK", Flt},
                {"YTOPLAM", Flt},
                {"ITOPLAM", Flt},
                {"FYAZIYLA", WS, 200},
                {"KISI", Int},
                {"MODANO", Int},
                {"MKNO", WS, 20},
                {"FISLI", Bool},
                {"STOPLAM", Flt},
                {"YAZCOUNT", Int},
                {"KKTURU", WS, 20},
                {"TICKETTURU", WS, 20},
                {"DIRTY", Bool},
                {"DTURU", WS, 10},
                {"DTOPLAM", Flt},
                {"FKISINO", Int},
                {"OTICKET2", Flt},
                {"OTICKET3", Flt},
                {"OTICKET4", Flt},
                {"VPARA", Flt},
                {"MUSTERIID", Int},
                {"MODAADI", WS, 50},
                {"DOVIZTOPLAM", Flt},
                {"DOVIZKURU", Flt},
                {"KASIYER", WS, 15},
                {"SECINDID", Int},
                {"INDSEBEP", WS, 100},
                {"PBAKIYE", Flt},
                {"INDTUTAR", Flt},
                {"MID", Int},
                {"SUBEID", Int},
                {"AKTARILDI", Bool},
                {"ACIKLAMA", WS, 200},
                {"MUSKARTNO", WS, 30},
                {"MARS", Bool},
                {"MARSSAATI", DT},
                {"KALANKREDI", Flt},
                {"ODENMEZTOPLAM", Flt},
                {"ODERSERINO", WS, 20},
                {"MASASTATU", Small},
                {"WEBPOSMSG", WS, 200},
                {"URUNFIYATTIPI", Small},
                {"YAZARKASA_REF_NO", WS, 50},
                {"YAZARKASA_DURUM", Small},
                {"EFATURADURUM", Small},
                {"EFATURA_PKUTUSU", WS, 100},
                {"OTICKET5", Flt},
                {"OTICKET6", Flt},
                {"OTICKET7", Flt},
                {"OTICKET1", Flt},
                {"BELGETURU", Small},
                {"FISTUTAR", Flt},
                {"FATURATUTAR", Flt},
                {"IPTALCOUNTER", Int},
                {"OMDKI", Flt},
                {"BAGISBORCU", Flt},
                {"AIDATBORCU", Flt},
                {"OMDINDORAN", Flt},
                {"UYEOLMAKISTIYOR", Bool},
                {"ODEMEONAYKODU", WS, 50},
                {"PUANONAYKODU", WS, 50},
                {"SORGUTURU", Small},
                {"SORGUNO", WS, 50},
                {"REZKISIID", Int},
                {"DIGEROTEL", WS, 50},
                {"FILCE", WS, 50},
                {"FSEHIR", WS, 50},
                {"FULKE", WS, 50},
                {"SEZLONG", WS, 20},
            }};
}

TableDef FSSTRARV()
{
    // COUNTER is the identity key, so SQLite makes it AUTOINCREMENT. INDCODE is the one String
    // column here: SQLite declares it VARCHAR(50) while the column repair on SQL Server gives
    // NVarChar (50), as for the WideString columns.
    return {"FSSTRARV",
            {
                {"COUNTER", Auto},   {"FISCOUNTER", Int},    {"STOKID", Int},      {"ACIKLAMA", WS, 100}, {"ADET", Flt},
                {"BIRIMFIYAT", Flt}, {"TUTAR", Flt},         {"YAZ", Bool},        {"GARSONKODU", WS, 5}, {"BARKOD", WS, 50},
                {"H", Small},        {"SIP", Bool},          {"INDORAN", Flt},     {"INDID", WS, 200},    {"GGRUP", WS, 5},
                {"HHOUR", Bool},     {"ZAYII", Bool},        {"GONDERILDI", Bool}, {"SERVIS", Int},       {"SAAT", DT},
                {"BEKLET", Int},     {"ILKFISCOUNTER", Int}, {"INDCODE", Str, 50}, {"MALIYET", Flt},
            }};
}

// DEPO repeats the standard module's definition; findTable("DEPO") returns the standard copy,
// which is the same.
QVector<TableDef> posTables()
{
    // Several kinds map differently per engine: HHOUR's Time columns become TIME on SQLite but
    // DATETIME through the column repair, UFIYAT's Currency becomes MONEY and FLOAT, XRAP's BCD is
    // DECIMAL(18,2) on both, and DEVIVIZOZ_ASSETS's Blob becomes BLOB and IMAGE. GARSON is keyed
    // by GKODU, so its ID identity gets a SQLite trigger, while GARSONMSG leads with ID and gets
    // AUTOINCREMENT. STOK is keyed by a plain Integer STOKID.
    return {
        FISARSIV(),
        FSSTRARV(),
        idTable("MASALAR", {{"MASANO", WS, 10}, {"DEPKODU", WS, 5}, {"DURUM", Small}}),
        idTable("ADSIADE",
                {{"FISCOUNTER", Int}, {"STOKID", Int}, {"ADET", Flt}, {"TUTAR", Flt}, {"TARIH", DT}, {"ACIKLAMA", WS, 100}}),
        {"GARSON",
         {{"GKODU", WS, 15},
          {"GADI", WS, 25},
          {"GSIFRE", WS, 50},
          {"DEPKODU", WS, 200},
          {"ID", Auto},
          {"GYETKI", WS, 50},
          {"GGRUPID", Int},
          {"ELPOS", Bool},
          {"POS", Bool},
          {"SIGNALID", WS, 50}}},
        idTable("VORSA_CARI", {{"KODU", WS, 20}, {"ADI", WS, 100}}),
        idTable("CARIISL",
                {{"MUSTERIID", Int}, {"TARIH", DT}, {"FISCOUNTER", Int}, {"BORC", Flt}, {"ALACAK", Flt}, {"ACIKLAMA", WS, 100}}),
        idTable("ADSONODEME", {{"FISCOUNTER", Int}, {"TUTAR", Flt}, {"TARIH", DT}}),
        idTable("POSDEPARTMANPUAN", {{"DEPKODU", WS, 5}, {"PUAN", Flt}}),
        idTable("GARSONPRIM", {{"GKODU", WS, 15}, {"STOKID", Int}, {"PRIMORAN", Flt}}),
        idTable("KLAVUZ", {{"BASLIK", WS, 100}, {"ACIKLAMA", WMemo}}),
        idTable("POSPARAPUAN", {{"TUTAR", Flt}, {"PUAN", Flt}}),
        idTable("SIPARAMALOG", {{"TARIH", DT}, {"KULLANICI", WS, 15}, {"ARANAN", WS, 100}}),
        idTable("SIPDAGITIM", {{"FISCOUNTER", Int}, {"GKODU", WS, 15}, {"CIKIS", DT}, {"DONUS", DT}}),
        idTable("GARSONGRUP", {{"ADI", WS, 50}}),
        idTable("GARSONGRUPYETKI", {{"GARSONGRUPID", Int}, {"YETKI", WS, 50}, {"DEGER", Bool}}),
        idTable("OZELLIK", {{"ADI", WS, 50}, {"FIYAT", Flt}}),
        DEPO(),
        idTable("HHOUR", {{"DEPKODU", WS, 5}, {"BASLANGIC", K::Time}, {"BITIS", K::Time}, {"INDORAN", Flt}}),
        idTable("PLAN", {{"DEPKODU", WS, 5}, {"MASANO", WS, 10}, {"X", Int}, {"Y", Int}}),
        idTable("KONTURTAKIP", {{"TARIH", DT}, {"MIKTAR", Flt}, {"ACIKLAMA", WS, 100}}),
        idTable("UFIYAT", {{"STOKID", Int}, {"FIYATTIPI", Small}, {"FIYAT", K::Currency}}),
        idTable("XRAP", {{"TARIH", DT}, {"KASIYER", WS, 15}, {"TOPLAM", K::BCD}}),
        idTable("ADSSATIR_BARKOD", {{"COUNTER", Int}, {"BARKOD", WS, 50}}),
        idTable("INDTANIM", {{"ADI", WS, 50}, {"ORAN", Flt}}),
        idTable("ADISYONODEME", {{"FISCOUNTER", Int}, {"ADISYONODEMETURUID", Int}, {"TUTAR", Flt}, {"TARIH", DT}}),
        idTable("ADISYONODEMETURU", {{"ADI", WS, 50}}),
        idTable("YEMEKSEPETI_Products", {{"ProductId", WS, 50}, {"Name", WS, 200}, {"STOKID", Int}}),
        idTable("YEMEKSEPETI_Options", {{"OptionId", WS, 50}, {"Name", WS, 200}, {"STOKID", Int}}),
        idTable("YEMEKSEPETI_Orders", {{"OrderId", WS, 50}, {"OrderDate", DT}, {"FISCOUNTER", Int}, {"Status", WS, 50}}),
        idTable("YEMEKSEPETI_OrderProducts", {{"OrderId", WS, 50}, {"ProductId", WS, 50}, {"Quantity", Flt}, {"Price", Flt}}),
        idTable("YEMEKSEPETI_OrderProductOptions", {{"OrderId", WS, 50}, {"ProductId", WS, 50}, {"OptionId", WS, 50}}),
        idTable("ADSODEME", {{"FISCOUNTER", Int}, {"ODEMETURU", Small}, {"TUTAR", Flt}}),
        idTable("MUSTERI", {{"KODU", WS, 20}, {"ADI", WS, 100}, {"TEL", WS, 20}, {"ADRES", WS, 250}, {"BAKIYE", Flt}}),
        {"STOK",
         {{"STOKID", Int},
          {"ADI", WS, 100},
          {"KODU", WS, 20},
          {"BARKOD", WS, 50},
          {"STOKGRUPID", Int},
          {"BIRIM", WS, 10},
          {"SATISFIYATI", Flt},
          {"KDVORAN", Flt},
          {"EK5", WS, 50},
          {"POSTURU", WS, 1},
          {"AKTIF", Bool}}},
        idTable("STOKGRUP", {{"ADI", WS, 50}, {"USTGRUPID", Int}}),
        idTable("DEVIVIZOZ_ASSETS", {{"ADI", WS, 100}, {"GUNCELLEME", DT}, {"ICERIK", Blob}}),
        {"GARSONMSG",
         {{"ID", Auto}, {"GARSONID", Int}, {"FISCOUNTER", Int}, {"MASANO", WS, 20}, {"MESAJ", WS, 1000}, {"STATU", Int}}},
    };
}

// ---------------------------------------------------------------------------------------------
// Shared setup database

QVector<TableDef> setupTables()
{
    // TRANSACTION_LOG is keyed by a Guid, so SQL Server creates UUID as [uniqueidentifier] NOT
    // NULL DEFAULT (newid()) and SQLite as UNIQUEIDENTIFIER NOT NULL PRIMARY KEY; neither type
    // mapping reads the size 38. In TRANSACTION_SQLS the same kind is not the key and reaches SQL
    // Server as uniqueidentifier through the column repair. LANGCODE is keyed by its 3-character
    // code, and OPTIONS, LANGDICT, LOCATIONS and DESIGNES spell out an ID identity key rather than
    // the table-plus-ID name idTable gives.
    return {
        SAYACLAR(),
        {"OPTIONS", {{"ID", Auto}, {"SECTION", WS, 100}, {"NAME", WS, 100}, {"ACTIVE", Bool}, {"DELETED", Bool}}},
        idTable("CITIES", {{"ADI", WS, 50}, {"PLAKA", Small}}),
        idTable("EFATURA_FIRMA", {{"VKN", WS, 11}, {"UNVAN", WS, 250}, {"ETIKET", WS, 250}}),
        {"LANGCODE", {{"LANGCODE", WS, 3}, {"LANGNAME", WS, 50}}},
        {"LANGDICT",
         {{"ID", Auto},
          {"APPNAME", WS, 50},
          {"TYPE", Small},
          {"TR", WS, 300},
          {"EN", WS, 500},
          {"DE", WS, 500},
          {"NL", WS, 500},
          {"FR", WS, 500},
          {"RU", WS, 500},
          {"IT", WS, 500},
          {"AR", WS, 500},
          {"FA", WS, 500},
          {"NOTE", WS, 50}}},
        {"LANGSENT",
         {{"LANGSENTID", Auto}, {"LANGSENT", WS, 1000}, {"FORMNAME", WS, 100}, {"COMPNAME", WS, 100}, {"APPNAME", WS, 50}}},
        {"LANGSENTD",
         {{"LANGSENTDID", Auto}, {"LANGSENTID", Int}, {"LANGCODE", WS, 3}, {"TRANSLATION", WS, 1000}, {"TRANSLATED", Bool}}},
        idTable("REPORTS", {{"ADI", WS, 100}, {"RAPOR", WMemo}}),
        RT_REPORTS(),
        {"RT_USERRIGHTS", {{"RT_USERRIGHTSID", Auto}, {"USERCODE", Str, 15}, {"RIGHTS", Small}, {"REPORTID", Int}}},
        {"SIRKETLER", {{"SIRKETID", Auto}, {"SIRKETADI", WS, 50}, {"SIRKETCS", WS, 500}, {"VORSAVERSION", Int}, {"MODUL", Int}}},
        idTable("SIRKETLER_YETKI", {{"SIRKETID", Int}, {"USERCODE", WS, 15}}),
        {"TRANSACTION_LOG",
         {{"UUID", Guid, 38},
          {"PROGRAM", WS, 50},
          {"KULLANICI", WS, 50},
          {"BILGISAYAR", WS, 50},
          {"BASLANGIC", DT},
          {"BITIS", DT},
          {"SONUC", WS, 10},
          {"SONUC_LOG", WMemo}}},
        {"TRANSACTION_SQLS", {{"ID", Auto}, {"UUID", Guid, 38}, {"SQL", WMemo}, {"SAAT", DT}}},
        idTable("KDVMUAFTANIM", {{"KODU", WS, 10}, {"ACIKLAMA", WS, 250}}),
        idTable("FATURA_TEVORAN", {{"KODU", WS, 10}, {"ORAN", Flt}, {"ACIKLAMA", WS, 250}}),
        {"LOCATIONS", {{"ID", Auto}, {"NAME", WS, 50}, {"REFID", Int}, {"REFTYPE", Small}}},
        {"DESIGNES", {{"ID", Auto}, {"NAME", WS, 50}, {"REFID", Int}, {"REFTYPE", Small}}},
    };
}

}  // namespace

const TableModule& TFDMSTDTABLO()
{
    // The function-local static is built on the first call, with initialization the language makes
    // thread-safe, and lives until the program ends, so the returned reference stays valid.
    static const TableModule m{"TFDMSTDTABLO", standardTables()};
    return m;
}

// The module also holds one dataset whose table name comes from its command text; it names no table
// of its own, so it has no definition here.
const TableModule& TFDMPOSTABLO()
{
    static const TableModule m{"TFDMPOSTABLO", posTables()};
    return m;
}

const TableModule& TFDMSETUPTABLO()
{
    // Its SAYACLAR and RT_REPORTS entries are copies of the statics the standard module also uses.
    static const TableModule m{"TFDMSETUPTABLO", setupTables()};
    return m;
}

// The front-office modules are created with a new company database, but the order board and the
// session services read none of their tables, so their definitions are left empty.
const TableModule& TFDMONTABLO()
{
    // With no tables, find returns nullptr for every name, so findTable passes over this module.
    static const TableModule m{"TFDMONTABLO", {}};
    return m;
}

const TableModule& TFDMONSATISTABLO()
{
    static const TableModule m{"TFDMONSATISTABLO", {}};
    return m;
}

QVector<const TableModule*> allTableModules()
{
    // This order sets lookup priority in findTable: standard, point of sale, setup, then the two
    // empty front-office modules.
    return {&TFDMSTDTABLO(), &TFDMPOSTABLO(), &TFDMSETUPTABLO(), &TFDMONTABLO(), &TFDMONSATISTABLO()};
}

const TableDef* findTable(const QString& name)
{
    // The first module holding the name wins; a name in none returns nullptr, so otelTable's
    // dereference relies on OTEL being defined in the standard module.
    for (const TableModule* module : allTableModules())
        if (const TableDef* table = module->find(name))
            return table;
    return nullptr;
}

}  // namespace schema

const QVector<QPair<QString, QString>>& languageCodes()
{
    // Pairs of a language code and its display name, built on the first call and kept in this
    // order; they sit outside namespace schema.
    static const QVector<QPair<QString, QString>> codes = {
        {"TR", "TURKCE"},  {"EN", "ENGLISH"}, {"DE", "DEUTSCH"}, {"NL", "DUTCH"}, {"FR", "FRENCH"},
        {"RU", "RUSSIAN"}, {"IT", "ITALIAN"}, {"AR", "ARABIC"},  {"TH", "THAI"},
    };
    return codes;
}
