#pragma once
// The grouped sales list the report benchmarks compare with: 8 columns in 20 groups, written into
// SQLite for us and as CSV for the reportlab library (Debian's python3-reportlab), and the
// reportlab script that lays the same rows out as a grouped table on A4. The script prints its
// seconds, its pages and its processor seconds.

#include "data/TNovartaDB.h"

#include <QDate>
#include <QFile>
#include <QTextStream>

inline constexpr int kGroups = 20;

// The rows in an SQLite file (rows.sqlite of the folder, or the database file given) and as CSV
// (rows.csv of the folder) for the other side; returns the rows' own size in bytes.
inline qint64 writeRows(const QString& folder, int rows, const QString& databaseFile = {})
{
    TNovartaDB db;
    db.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1")
                               .arg(databaseFile.isEmpty() ? folder + QStringLiteral("/rows.sqlite") : databaseFile));
    db.execute("CREATE TABLE SATIS (NO INT, GRUP NVARCHAR(20), ADI NVARCHAR(40), TARIH DATETIME, ADET INT, FIYAT FLOAT, "
               "TUTAR FLOAT, ACIKLAMA NVARCHAR(40))");
    QFile csv(folder + "/rows.csv");
    csv.open(QIODevice::WriteOnly);
    QTextStream out(&csv);
    qint64 size = 0;
    db.execute("BEGIN");
    for (int i = 0; i < rows; ++i) {
        const QString grup = QStringLiteral("Grup %1").arg(i * kGroups / rows + 1, 2, 10, QLatin1Char('0'));
        const QString name = QStringLiteral("Ürün Çeşidi %1").arg(i % 997);
        const QString date = QDate(2026, 1, 1).addDays(i % 365).toString("yyyy-MM-dd");
        const int count = 1 + i % 9;
        const double price = 5 + (i % 113) * 0.75;
        const QString note = QStringLiteral("Açıklama satırı %1").arg(i % 31);
        db.execute(QStringLiteral("INSERT INTO SATIS VALUES (%1, '%2', '%3', '%4', %5, %6, %7, '%8')")
                       .arg(i).arg(grup, name, date).arg(count).arg(price).arg(count * price).arg(note));
        out << i << ';' << grup << ';' << name << ';' << date << ';' << count << ';' << price << ';' << count * price << ';' << note << '\n';
        size += 4 + grup.toUtf8().size() + name.toUtf8().size() + 8 + 4 + 8 + 8 + note.toUtf8().size();
    }
    db.execute("COMMIT");
    return size;
}

inline const char* kReportlab = R"(
import sys, time
from reportlab.lib.pagesizes import A4
from reportlab.pdfgen import canvas
from reportlab.lib.units import mm
rows = [l.rstrip('\n').split(';') for l in open(sys.argv[1], encoding='utf-8')]
start = time.perf_counter(); cpu = time.process_time()
c = canvas.Canvas(sys.argv[2], pagesize=A4)
W, H = A4
widths = [12, 20, 38, 20, 12, 20, 24, 44]
caps = ['No', 'Grup', 'Adı', 'Tarih', 'Adet', 'Fiyat', 'Tutar', 'Açıklama']
top, bottom, rowh = H - 10*mm, 16*mm, 4.2*mm
def money(v): return '{:,.2f}'.format(v).replace(',', 'X').replace('.', ',').replace('X', '.')
pages = [0]
def header():
    pages[0] += 1
    c.setFont('Helvetica-Bold', 14); c.drawString(10*mm, top - 6*mm, 'Satış Listesi')
    c.setFont('Helvetica-Bold', 8); x = 10*mm
    for w, t in zip(widths, caps): c.drawString(x + 0.5*mm, top - 12*mm, t); x += w*mm
    c.line(10*mm, top - 13*mm, W - 10*mm, top - 13*mm)
    return top - 13*mm - rowh
def footer():
    c.setFont('Helvetica', 8); c.drawRightString(W - 10*mm, 10*mm, 'Sayfa : %d' % pages[0]); c.showPage()
y = header(); group = None; gsum = [0, 0.0]; tsum = [0, 0.0]
def groupfoot():
    global y
    c.setFont('Helvetica-Bold', 8); c.drawRightString(10*mm + 102*mm, y, str(gsum[0])); c.drawRightString(10*mm + 146*mm, y, money(gsum[1])); y -= rowh
for i, r in enumerate(rows):
    if r[1] != group:
        if group is not None: groupfoot()
        if y < bottom + 3*rowh: footer(); y = header()
        group = r[1]; gsum = [0, 0.0]
        c.setFont('Helvetica-Bold', 8); c.drawString(10*mm, y, 'Grup : ' + group); y -= rowh
    if y < bottom: footer(); y = header()
    c.setFont('Helvetica', 8); x = 10*mm
    cells = [r[0], r[1], r[2], r[3], r[4], money(float(r[5])), money(float(r[6])), r[7]]
    for k, (w, t) in enumerate(zip(widths, cells)):
        if k in (0, 4, 5, 6): c.drawRightString(x + w*mm - 0.5*mm, y, t)
        else: c.drawString(x + 0.5*mm, y, t)
        x += w*mm
    gsum[0] += int(r[4]); gsum[1] += float(r[6]); tsum[0] += int(r[4]); tsum[1] += float(r[6]); y -= rowh
groupfoot(); footer(); c.save()
print('%f %d %f' % (time.perf_counter() - start, pages[0], time.process_time() - cpu))
)";
