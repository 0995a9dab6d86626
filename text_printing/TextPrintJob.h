#pragma once
// Report lines made ready for a text printer: condensed print, paging with form feeds and repeated
// column headers, the bill's slips, the code page; then the raw job through the session printer.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

struct TextPageSettings {
    bool condensed = true;      // "DOS Çıktısında Dar Yazı Komutu Gönder"
    int linesPerPage = 55;      // "DOS Çıktı Satır Sayısı"; 0 = one continuous page
    bool finalFormFeed = true;  // "Sayfa Sonu Komutu Gonder"
    static TextPageSettings read();
};

struct BillSettings {
    int firstPageItems = 40;  // "1.Sayfada Adisyon kalemleri sayisi"
    bool twoSlips = true;     // "Uzun Adisyonlari 2 sayfada bas"
    static BillSettings read();
};

// The byte sequence sent after each page break of a bill.
QString billPageCommand();

QStringList paginateText(QStringList lines, const QString& header1, const QString& header2, const TextPageSettings& settings);
QStringList paginateBill(QStringList lines, const QString& header1, const QString& header2, const TextPageSettings& settings,
                         int firstPageItems);
// Each line ends with CR LF, as the printers expect; text in CP857.
QByteArray printerBytes(const QStringList& lines);
// The slips of a long bill: each up to and including its form feed, the later ones with 11 empty
// lines after their first line; text after the last form feed makes a last slip of its own.
QStringList billSlips(const QString& text);

// The printer to use: the proposed one when the list has it, else the user's choice in the dialog
// (the default printer preselected); nothing when cancelled.
std::optional<QString> ChoosePrinter(const QString& reportPrinterName);

void PrintTextDos(const QStringList& lines, const QString& header1, const QString& header2, const QString& printer);
void PrintBillDos(const QStringList& lines, const QString& header1, const QString& header2, const QString& printer);
