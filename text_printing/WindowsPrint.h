#pragma once
// A text report printed through the graphical printer: the printer is used as a text device, page
// footers with page numbers and the column headers repeated on every page. Also the orientation
// proposal and the page estimate of the output window.

#include <QString>
#include <QStringList>

// Receives the printed lines; a line ending in a form feed ends its page.
class TextDevice {
public:
    virtual ~TextDevice() = default;
    virtual void setStyle(const QString& fontName, int pointSize, bool bold) = 0;
    virtual void writeLine(const QString& line) = 0;
};

struct WindowsPrintSettings {
    int linesPerPage = 75;  // "Windows Çıktısında Satır Sayısı"
    int fontSize = 9;       // "Windows Çıktısındaki Font Büyüklüğü"
    QString fontName = QStringLiteral("Courier New");
    bool landscape = false;
};

// Lines per page: in landscape the page holds 210/297 of the portrait lines.
int windowsPageLength(const WindowsPrintSettings& settings);
void PrintWindows(const QStringList& lines, TextDevice& device, const WindowsPrintSettings& settings);

enum class OrientationProposal { Keep, Landscape, Portrait };
struct OrientationCheck {
    OrientationProposal proposal = OrientationProposal::Keep;
    QString question;  // translated, for the confirmation
};
// The widest of the first 16 lines against the landscape limit.
OrientationCheck checkOrientation(const QStringList& lines, bool landscape, int limit, int fontSize);

// Pages a text print takes: lines over (text-printer lines per page − 2), halves to even.
int estimatePages(int lineCount, int dosLinesPerPage);
QString pageEstimateText(int lineCount, int dosLinesPerPage);
