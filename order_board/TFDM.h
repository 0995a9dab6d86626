#pragma once
// The application data module of this program. It holds nothing; it keeps the module layout of the
// suite's sibling programs.

#include <QObject>

class TFDM : public QObject {
    Q_OBJECT
public:
    explicit TFDM(QObject* parent = nullptr) : QObject(parent) { setObjectName(QStringLiteral("FDM")); }
};

// The board program's data module: one per process, made by the program's entry.
extern TFDM* FDM;
