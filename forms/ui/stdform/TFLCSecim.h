#pragma once
// A check list to choose some of a list's fields: each item shows the field's label and is ticked
// where the field is already chosen. OK gives the ticked fields' names in list order.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class QListWidget;

class TFLCSecim : public QDialog {
    Q_OBJECT
public:
    struct Item {
        QString name;
        QString label;
        bool checked = false;
    };

    TFLCSecim(const QString& caption, const QVector<Item>& items, QWidget* parent = nullptr);

    QStringList checkedNames() const;
    // The ticked names after OK; nothing after "Vazgeç".
    static std::optional<QStringList> choose(const QString& caption, const QVector<Item>& items, QWidget* parent);

private:
    QListWidget* m_list;
};
