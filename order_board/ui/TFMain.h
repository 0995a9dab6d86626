#pragma once
// The order board window.

#include <QMainWindow>

class TFMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFMain(QWidget* parent = nullptr);
};

extern TFMain* FMain;
