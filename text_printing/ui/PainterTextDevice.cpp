/*
 * Draws report lines down the page with a QPainter, tracking the vertical position in m_y. A new
 * page starts on a trailing form feed or when the next line would not fit.
 */
#include "text_printing/ui/PainterTextDevice.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>

PainterTextDevice::PainterTextDevice(QPagedPaintDevice* device) : m_device(device), m_painter(device) {}

void PainterTextDevice::setStyle(const QString& fontName, int pointSize, bool bold)
{
    m_font = QFont(fontName, pointSize, bold ? QFont::Bold : QFont::Normal);
    m_font.setFixedPitch(true);
    m_font.setStyleHint(QFont::TypeWriter);
    m_painter.setFont(m_font);
}

void PainterTextDevice::newPage()
{
    m_device->newPage();
    m_y = 0;
}

void PainterTextDevice::writeLine(const QString& line)
{
    QString text = line;
    const bool pageEnd = text.endsWith(QLatin1Char('\f'));
    if (pageEnd)
        text.chop(1);
    // Metrics are taken against the device, so heights are in printer units, like the viewport.
    const QFontMetrics metrics(m_font, m_device);
    // A page that fills before its form feed goes on on the next one rather than off the paper.
    if (m_y + metrics.height() > m_painter.viewport().height())
        newPage();
    m_painter.drawText(0, m_y + metrics.ascent(), text);
    m_y += metrics.lineSpacing();
    if (pageEnd)
        newPage();
}
