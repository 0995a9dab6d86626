#pragma once
// A local report library of module 8 on a real SQLite file, with a tree model on it:
//   A (category)
//     A1 (report)
//     A2 (category)
//       A21 (report)
//     A3 (report)
//   B (category)
//   C (report)

#include "reporting/tree/ReportTreeModel.h"
#include "support/SessionFixture.h"

#include <QVariant>

struct TreeFixture {
    TreeFixture();

    db::Connection& cnn();
    // Stores a node row straight into the library.
    void addRow(const QString& key, const QString& parentKey, int type, int order, int module = 8);
    QString guid(const QString& key) const { return guids.value(key); }
    QModelIndex at(const QString& key) const { return model.indexOfGuid(guid(key)); }
    QString title(const QModelIndex& index) const { return index.data().toString(); }
    QVariant stored(const QString& key, const QString& column);
    int rows();
    // Titles in pre-order, children indented by two blanks per level.
    QStringList outline() const;

    SessionFixture s;
    QHash<QString, QString> guids;
    reporting::ReportTreeModel model;
};
