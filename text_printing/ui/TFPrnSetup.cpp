/*
 * Edits the workstation's screen font, graphical-printer font and lines per page, raw-printer
 * lines and commands, and the session's standard output type. The constructor builds the four
 * groups and calls load(), so the dialog opens on the stored values. The Post button runs save()
 * and then closes the dialog. save() stores the fields, clears the config cache and has the open
 * report window, if any, reapply its settings. The font buttons start from that window's current
 * font.
 */
#include "text_printing/ui/TFPrnSetup.h"

#include "session/SettingRead.h"
#include "text_printing/TextPrintConfig.h"

#include "platform/Translate.h"
#include "session/ConfigCache.h"
#include "session/ConfigStore.h"
#include "session/SessionSettings.h"
#include "session/SessionState.h"
#include "text_printing/ui/TFCikti.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using Key = TextPrintSetting;
// Each field reads and writes one of these keys, which keeps load() and save() using the same key
// for the same field.
constexpr Key kScreenFont = Key::SetupScreenFont;
constexpr Key kScreenSize = Key::ScreenFontSize;
constexpr Key kWinFont = Key::WindowsFontName;
constexpr Key kWinSize = Key::SetupWindowsFontSize;
constexpr Key kWinLines = Key::WindowsLinesPerPage;
constexpr Key kDosLines = Key::DosLinesPerPage;
constexpr Key kDosBold = Key::DosBoldCommand;
constexpr Key kDosCondensed = Key::DosCondensedMode;

QString read(Key k)
{
    return config(k);
}

// A number field that is no number keeps the default.
QString numberOr(const QString& text, Key k)
{
    // The text must be an integer after trimming. " 10 " stores "10", while "10pt" or an empty
    // field stores the setting's default value.
    bool ok = false;
    text.trimmed().toInt(&ok);
    return ok ? text.trimmed() : settingEntry(k).defaultValue();
}

void writeNonEmpty(Key k, const QString& value)
{
    // A blank value is skipped, so clearing a field leaves the stored setting as it was.
    if (!value.trimmed().isEmpty())
        storeConfig(k, value.trimmed());
}

// The box is editable, so a value outside the offered list, such as 13, can be typed in. save()
// checks it through numberOr.
QComboBox* choices(QWidget* parent, std::initializer_list<int> values)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    for (int v : values)
        box->addItem(QString::number(v));
    return box;
}

QPushButton* fontButton(QWidget* parent)
{
    return new QPushButton(Translate(QStringLiteral("Font..."), false), parent);
}

}  // namespace

TFPrnSetup::TFPrnSetup(QWidget* parent) : TFSimple(parent)
{
    setObjectName(QStringLiteral("FPrnSetup"));
    setWindowTitle(Translate(QStringLiteral("Ekran ve Yazici Ayarlari"), false));
    auto* screen = new QGroupBox(Translate(QStringLiteral("Ekran Ayarlari"), false), Panel3);
    EkranFontAdi = new QLineEdit(screen);
    EkranFontBuyuklugu = choices(screen, {7, 8, 9, 10, 11, 12, 14, 16});
    auto* screenFont = fontButton(screen);
    auto* screenForm = new QFormLayout(screen);
    screenForm->addRow(Translate(QStringLiteral("Font Adı"), false), EkranFontAdi);
    screenForm->addRow(Translate(QStringLiteral("Font Büyüklüğü"), false), EkranFontBuyuklugu);
    screenForm->addRow(QString(), screenFont);

    auto* windows = new QGroupBox(Translate(QStringLiteral("Windows Yazici Çiktisi"), false), Panel3);
    WinFontAdi = new QLineEdit(windows);
    WinFontBuyuklugu = new QLineEdit(windows);
    WinSatirSayisi = choices(windows, {45, 50, 55, 60, 65, 70, 75, 80, 85});
    auto* winFont = fontButton(windows);
    auto* winForm = new QFormLayout(windows);
    winForm->addRow(Translate(QStringLiteral("Font Adı"), false), WinFontAdi);
    winForm->addRow(Translate(QStringLiteral("Font Büyüklüğü"), false), WinFontBuyuklugu);
    winForm->addRow(Translate(QStringLiteral("Satır Sayısı"), false), WinSatirSayisi);
    winForm->addRow(QString(), winFont);

    auto* dos = new QGroupBox(Translate(QStringLiteral("Dos Yazici Çiktisi"), false), Panel3);
    DosSatirSayisi = choices(dos, {45, 47, 50, 52, 55, 57, 60});
    DosKoyuKomut = new QLineEdit(dos);
    DosDarKomut = new QLineEdit(dos);
    auto* dosForm = new QFormLayout(dos);
    dosForm->addRow(Translate(QStringLiteral("Satır Sayısı"), false), DosSatirSayisi);
    dosForm->addRow(Translate(QStringLiteral("Koyu Yazı Komutu"), false), DosKoyuKomut);
    dosForm->addRow(Translate(QStringLiteral("Dar Yazı Modu"), false), DosDarKomut);

    auto* output = new QGroupBox(Translate(QStringLiteral("Standart Çikti Türü"), false), Panel3);
    // The button ids are 0 to 3 in the order of kinds. These ids are what ListOutputType holds,
    // both in load() and in save().
    CiktiTuru = new QButtonGroup(this);
    auto* outputColumn = new QVBoxLayout(output);
    const QStringList kinds{QStringLiteral("Ekran I"), QStringLiteral("Ekran II"), QStringLiteral("Excel"),
                            QStringLiteral("Dosya")};
    for (int i = 0; i < kinds.size(); ++i) {
        auto* radio = new QRadioButton(Translate(kinds[i], false), output);
        CiktiTuru->addButton(radio, i);
        outputColumn->addWidget(radio);
    }

    auto* grid = new QGridLayout(Panel3);
    grid->addWidget(screen, 0, 0);
    grid->addWidget(windows, 0, 1);
    grid->addWidget(dos, 1, 0);
    grid->addWidget(output, 1, 1);

    // The screen size is a combo box and the Windows size a line edit, and chooseFont tells the
    // two apart.
    connect(screenFont, &QPushButton::clicked, this, [this] { chooseFont(EkranFontAdi, EkranFontBuyuklugu); });
    connect(winFont, &QPushButton::clicked, this, [this] { chooseFont(WinFontAdi, WinFontBuyuklugu); });
    // Removes every slot the base form connected to BtnPost, so pressing it runs only save() and
    // then accept().
    disconnect(BtnPost, &QPushButton::clicked, nullptr, nullptr);
    connect(BtnPost, &QPushButton::clicked, this, [this] {
        save();
        accept();
    });
    load();
}

void TFPrnSetup::load()
{
    EkranFontAdi->setText(read(kScreenFont));
    // On an editable combo this shows the stored value even when it is not among the offered
    // sizes.
    EkranFontBuyuklugu->setCurrentText(read(kScreenSize));
    WinFontAdi->setText(read(kWinFont));
    WinFontBuyuklugu->setText(read(kWinSize));
    WinSatirSayisi->setCurrentText(read(kWinLines));
    DosSatirSayisi->setCurrentText(read(kDosLines));
    DosKoyuKomut->setText(read(kDosBold));
    DosDarKomut->setText(read(kDosCondensed));
    // button() gives null for an id outside 0 to 3, and then no radio button is checked.
    if (QAbstractButton* b = CiktiTuru->button(sessionSettings().ListOutputType))
        b->setChecked(true);
}

void TFPrnSetup::save()
{
    writeNonEmpty(kScreenFont, EkranFontAdi->text());
    writeNonEmpty(kScreenSize, numberOr(EkranFontBuyuklugu->currentText(), kScreenSize));
    writeNonEmpty(kWinFont, WinFontAdi->text());
    writeNonEmpty(kWinSize, numberOr(WinFontBuyuklugu->text(), kWinSize));
    writeNonEmpty(kWinLines, numberOr(WinSatirSayisi->currentText(), kWinLines));
    writeNonEmpty(kDosLines, numberOr(DosSatirSayisi->currentText(), kDosLines));
    // Unlike the fields above, the two command fields are stored even when blank, so they can be
    // emptied.
    storeConfig(kDosBold, DosKoyuKomut->text().trimmed());
    storeConfig(kDosCondensed, DosDarKomut->text().trimmed());
    // checkedId() is -1 when no button is checked, and then the session's output type is kept.
    if (CiktiTuru->checkedId() >= 0)
        sessionSettings().ListOutputType = CiktiTuru->checkedId();
    // The cache is cleared after all the stores and before the open report window reapplies its
    // settings.
    ConfigCacheClear();
    if (TFCikti* window = TFCikti::current())
        window->applySettings();
}

void TFPrnSetup::chooseFont(QLineEdit* name, QWidget* size)
{
    // With no report window open, the font buttons do nothing, because the dialog starts from that
    // window's text font.
    TFCikti* window = TFCikti::current();
    if (!window)
        return;
    bool ok = false;
    // Only monospaced fonts are offered, keeping the report's columns aligned.
    const QFont font = QFontDialog::getFont(&ok, window->M->font(), this, QString(), QFontDialog::MonospacedFonts);
    if (!ok)
        return;
    name->setText(font.family());
    // size is a QWidget so that one routine serves both the combo box and the line edit.
    // qobject_cast picks the matching setter.
    if (auto* box = qobject_cast<QComboBox*>(size))
        box->setCurrentText(QString::number(font.pointSize()));
    else if (auto* edit = qobject_cast<QLineEdit*>(size))
        edit->setText(QString::number(font.pointSize()));
}
