/*
 * Implements the band report host. It loads, saves or resets a design document in place, binds
 * datasets by link name, and applies values and object edits before any output. Each output builds
 * a fresh Paginator through prepare, which wraps every bound dataset in a source and resolves the
 * design's link aliases. run counts all pages before the output writes them, and preview hands an
 * uncounted report to the window function. Bound datasets must outlive any paginator prepared over
 * them, because each source keeps a reference to its dataset.
 */
#include "reporting/engine/ReportHost.h"

#include "reporting/engine/ReportData.h"
#include "reporting/output/PdfOutput.h"
#include "reporting/output/PrinterOutput.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace reporting {

namespace {

// Fills *error only when the caller asked for a reason, and always returns false so a failing path
// can end in one return.
bool hostFails(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

}  // namespace

BandReportHost::BandReportHost()
{
    // A new host starts on the built-in layout with no path, so title gives the fallback name
    // until a design is loaded or saved.
    newDesign();
}

void BandReportHost::bindDataSet(const QString& link, const db::DataSet* data)
{
    // A null dataset unbinds the link; binding the same link again replaces the earlier dataset.
    if (data)
        m_dataSets.insert(link, data);
    else
        m_dataSets.remove(link);
}

bool BandReportHost::loadDesign(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return hostFails(error, QStringLiteral("Rapor tasarımı açılamadı: %1").arg(path));
    std::optional<ReportDocument> doc = readReportXml(file.readAll(), error);
    if (!doc)
        return false;
    // The document and path change only after the XML was read, so a failed load keeps the current
    // design.
    m_doc = std::move(*doc);
    m_path = path;
    return true;
}

bool BandReportHost::saveDesign(const QString& path, QString* error)
{
    // A design that cannot be written whole leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(writeReportXml(m_doc)) < 0 || !file.commit())
        return hostFails(error, QStringLiteral("Rapor tasarımı yazılamadı: %1").arg(path));
    m_path = path;
    return true;
}

void BandReportHost::newDesign()
{
    m_doc = builtInLayout();
    m_path.clear();
}

bool BandReportHost::hasObject(const QString& name) const
{
    return m_doc.findObject(name) != nullptr;
}

bool BandReportHost::setObjectText(const QString& name, const QString& text)
{
    ReportObject* object = m_doc.findObject(name);
    if (!object || object->kind != ObjectKind::Text)
        return false;
    object->text = text;
    return true;
}

bool BandReportHost::setObjectPicture(const QString& name, const QString& file)
{
    ReportObject* object = m_doc.findObject(name);
    QFile picture(file);
    // Fails when the name is not a picture object or the file cannot be opened; the object then
    // keeps its previous picture.
    if (!object || object->kind != ObjectKind::Picture || !picture.open(QIODevice::ReadOnly))
        return false;
    object->picture = picture.readAll();
    return true;
}

std::optional<QString> BandReportHost::variable(const QString& name) const
{
    return m_doc.variable(name);
}

void BandReportHost::setValue(const QString& name, const QVariant& value)
{
    m_values.values.insert(name, value);
}

QString BandReportHost::title() const
{
    // E.g. a design saved as Satis.v2.frx gives the title Satis.v2.
    return m_path.isEmpty() ? QStringLiteral("Rapor") : QFileInfo(m_path).completeBaseName();
}

std::unique_ptr<Paginator> BandReportHost::prepare() const
{
    std::vector<std::unique_ptr<ReportDataSource>> sources;
    QHash<QString, const ReportDataSource*> links;
    for (auto it = m_dataSets.cbegin(); it != m_dataSets.cend(); ++it) {
        sources.push_back(std::make_unique<DataSetSource>(*it.value()));
        links.insert(it.key(), sources.back().get());
    }
    // A link of the design may name what it is bound to ("Subeler" over "frDBSube").
    for (const DataLink& link : m_doc.links)
        if (!links.contains(link.name) && links.contains(link.source))
            links.insert(link.name, links.value(link.source));
    auto report = std::make_unique<Paginator>(m_doc, links, m_values);
    report->adoptSources(std::move(sources));
    return report;
}

bool BandReportHost::run(ReportOutput& output, QString* error) const
{
    const std::unique_ptr<Paginator> report = prepare();
    report->countAll();
    return output.write(*report, error);
}

bool BandReportHost::preview(QString* error)
{
    if (!showPreview)
        return hostFails(error, QStringLiteral("Rapor önizlemesi bu programda yok."));
    showPreview(prepare(), title());
    return true;
}

bool BandReportHost::print(const print::PrintJob& job, QString* error)
{
    // The caller's job is copied so that an empty title can take the report's name without
    // changing the caller's job.
    print::PrintJob named = job;
    if (named.title.isEmpty())
        named.title = title();
    PrinterOutput printer(named);
    printer.choosePrinter = choosePrinter;
    return run(printer, error);
}

bool BandReportHost::exportTo(print::ReportFileKind kind, const QString& path, QString* error)
{
    switch (kind) {
    case print::ReportFileKind::Pdf: {
        PdfOutput pdf(path, title());
        return run(pdf, error);
    }
    }
    return hostFails(error, QStringLiteral("Bu çıktı türü yok."));
}

}  // namespace reporting
