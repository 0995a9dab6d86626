#pragma once
// Where the band designer's objects come from: the palette of object kinds (click one, then click
// in a band; or drag it onto a band) and the data links' fields (dragged onto a band they become a
// text showing the field).

#include "reporting/engine/BandDocument.h"

#include <QListWidget>
#include <QMap>
#include <QTreeWidget>
#include <optional>

namespace reporting::ui {

class DesignPalette : public QListWidget {
    Q_OBJECT
public:
    explicit DesignPalette(QWidget* parent = nullptr);
    // The kind a click in a band places: the chosen entry's.
    std::optional<ObjectKind> armedKind() const;
    void disarm();

protected:
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
};

class DesignFieldList : public QTreeWidget {
    Q_OBJECT
public:
    explicit DesignFieldList(QWidget* parent = nullptr);
    void showFields(const QMap<QString, QStringList>& fields);
    // The text a field becomes: "[frDB."AD"]".
    static QString fieldText(const QString& link, const QString& field);

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
};

}  // namespace reporting::ui
