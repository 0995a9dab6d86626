#pragma once
// "Sabitler": the constants list of one section (OPTIONS of the setup database), opened with F3
// from a lookup box to choose or add a constant.

#include "forms/ui/stdform/TFStdDev.h"

class TFSabitler : public TFStdDev {
    Q_OBJECT
public:
    explicit TFSabitler(QWidget* parent = nullptr);

protected:
    void prepareDataSets() override;
    void setupFields() override;
};
