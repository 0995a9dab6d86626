/*
 * Supplies the band designer's two drag sources and the data they hand a band. The palette lists
 * object kinds, with each kind's number stored on its entry. Its selection is the armed kind that
 * a click in a band places, and dragging an entry carries that number under kPaletteMimeType. The
 * field list shows each data link with its fields beneath, and a dragged field carries its
 * reference text under kFieldMimeType and as plain text.
 */
#include "reporting/ui/designer/DesignSources.h"

#include "reporting/ui/designer/BandCanvas.h"

#include <QMimeData>

namespace reporting::ui {

namespace {

struct SourcesPaletteEntry {
    ObjectKind kind;
    const char* caption;
};
// The palette's entries in display order; the captions are UTF-8 text, turned into QString when
// the entries are made.
const SourcesPaletteEntry kSourcesPalette[] = {
    {ObjectKind::Text, "Metin"}, {ObjectKind::Picture, "Resim"}, {ObjectKind::Line, "Çizgi"},
    {ObjectKind::Rect, "Dikdörtgen"}, {ObjectKind::CheckBox, "Onay Kutusu"},
};

}  // namespace

DesignPalette::DesignPalette(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("palette"));
    setDragEnabled(true);
    setToolTip(QStringLiteral("Seçip banda tıklayın ya da banda sürükleyin"));
    for (const SourcesPaletteEntry& e : kSourcesPalette) {
        auto* item = new QListWidgetItem(QString::fromUtf8(e.caption), this);
        item->setData(Qt::UserRole, int(e.kind));
    }
}

std::optional<ObjectKind> DesignPalette::armedKind() const
{
    const QList<QListWidgetItem*> chosen = selectedItems();
    if (chosen.isEmpty())
        return std::nullopt;
    // Only the first selected entry counts; the stored number is turned back into the kind.
    return ObjectKind(chosen.first()->data(Qt::UserRole).toInt());
}

void DesignPalette::disarm()
{
    // Clearing the selection is enough, since armedKind reads the selection.
    clearSelection();
}

QMimeData* DesignPalette::mimeData(const QList<QListWidgetItem*>& items) const
{
    auto* data = new QMimeData;
    if (!items.isEmpty())
        data->setData(kPaletteMimeType, QByteArray::number(items.first()->data(Qt::UserRole).toInt()));
    return data;
}

DesignFieldList::DesignFieldList(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("fieldList"));
    setHeaderLabel(QStringLiteral("Alanlar"));
    setDragEnabled(true);
    setToolTip(QStringLiteral("Alanı bir banda sürükleyin"));
}

QString DesignFieldList::fieldText(const QString& link, const QString& field)
{
    // For link frDB and field AD this gives [frDB."AD"].
    return QStringLiteral("[%1.\"%2\"]").arg(link, field);
}

void DesignFieldList::showFields(const QMap<QString, QStringList>& fields)
{
    // The tree is cleared and rebuilt from the map, in the map's key order.
    clear();
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        auto* link = new QTreeWidgetItem(this, {it.key()});
        // Only fields can be dragged; a link row carries no reference text.
        link->setFlags(link->flags() & ~Qt::ItemIsDragEnabled);
        for (const QString& f : it.value()) {
            auto* field = new QTreeWidgetItem(link, {f});
            field->setData(0, Qt::UserRole, fieldText(it.key(), f));
        }
        link->setExpanded(true);
    }
}

QMimeData* DesignFieldList::mimeData(const QList<QTreeWidgetItem*>& items) const
{
    auto* data = new QMimeData;
    if (!items.isEmpty()) {
        const QString text = items.first()->data(0, Qt::UserRole).toString();
        data->setData(kFieldMimeType, text.toUtf8());
        // The plain-text copy lets targets that accept text take the reference as well.
        data->setText(text);
    }
    return data;
}

}  // namespace reporting::ui
