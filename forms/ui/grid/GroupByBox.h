#pragma once
// The group-by box above the grid: column headers dragged here group the list, outermost first;
// each grouped field shows as a button that ungroups it when pressed.

#include <QFrame>
#include <QStringList>
#include <functional>

class QHBoxLayout;
class QLabel;

namespace grid {

// What a header drag carries: the field of the dragged column.
inline constexpr char kFieldMimeType[] = "application/x-novarta-grid-field";

class GroupByBox : public QFrame {
    Q_OBJECT
public:
    explicit GroupByBox(QWidget* parent = nullptr);

    // Caption of a field for its button.
    std::function<QString(const QString&)> captionOf;

    void setGrouping(const QStringList& fields);
    QStringList grouping() const { return m_fields; }
    // A field dropped on the box (or added by code) groups after the ones there.
    void addField(const QString& field);
    void removeField(const QString& field);

signals:
    void groupingChanged(const QStringList& fields);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void rebuild();

    QStringList m_fields;
    QHBoxLayout* m_layout;
    QLabel* m_hint;
};

}  // namespace grid
