#pragma once
// The please-wait window ("Lütfen Bekleyiniz...") and the session's wait and busy-cursor functions.

#include "forms/ui/TFormML.h"

class QLabel;

class TFBekle : public TFormML {
    Q_OBJECT
public:
    explicit TFBekle(QWidget* parent = nullptr);
    QLabel* Picture;
    QLabel* Lmsg;
};

// The window named "FBekle", or null.
TFBekle* currentPleaseWait();
void ShowPleaseWaitWindow(const QString& text);     // text translated
void SetPleaseWaitWindowText(const QString& text);  // text as given
void HidePleaseWaitWindow();
void BeginWaitCursor(const QString& text);
void EndWaitCursor();
