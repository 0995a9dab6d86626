#pragma once
// The session data module: owns the database connections and the session's shared services.

#include <QObject>

class TFSDM : public QObject {
    Q_OBJECT
public:
    explicit TFSDM(QObject* parent = nullptr);
    ~TFSDM() override;
};

extern TFSDM* FSDM;
