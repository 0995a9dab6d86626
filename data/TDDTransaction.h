#pragma once
// Groups table datasets for cached editing. Only what the datasets consult is here so far.

#include <QObject>

class TDDTransaction : public QObject {
    Q_OBJECT
public:
    explicit TDDTransaction(QObject* parent = nullptr) : QObject(parent) {}
    bool readOnly = false;  // every change of a member dataset is cancelled silently
};
