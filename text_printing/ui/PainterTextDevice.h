#pragma once
// The graphical printer used as a text device: one line after the other from the top of the page,
// a form feed at the end of a line starts the next page.

#include "text_printing/WindowsPrint.h"

#include <QFont>
#include <QPainter>

class QPagedPaintDevice;

class PainterTextDevice final : public TextDevice {
public:
    explicit PainterTextDevice(QPagedPaintDevice* device);
    void setStyle(const QString& fontName, int pointSize, bool bold) override;
    void writeLine(const QString& line) override;

private:
    void newPage();

    QPagedPaintDevice* m_device;
    QPainter m_painter;
    QFont m_font;
    int m_y = 0;
};
