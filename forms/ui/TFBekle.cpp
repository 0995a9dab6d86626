// The please-wait window and the busy cursor.
#include "forms/ui/TFBekle.h"

#include "forms/ui/PaintNow.h"
#include "forms/ui/TFLoadingForm.h"
#include "platform/Translate.h"
#include "localisation/ui/TranslateComponents.h"
#include "platform/SilentAbort.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

TFBekle::TFBekle(QWidget* parent) : TFormML(parent)
{
    // currentPleaseWait finds the window by this name, and ShowPleaseWaitWindow then reuses it
    // instead of opening another.
    setObjectName(QStringLiteral("FBekle"));
    setWindowTitle(QStringLiteral("Lütfen Bekleyiniz..."));
    setFixedSize(427, 270);
    stayOnTop();
    Picture = new QLabel(this);
    Picture->setScaledContents(true);
    Picture->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(128, 128));
    Lmsg = new QLabel(this);
    Lmsg->setObjectName(QStringLiteral("Lmsg"));
    Lmsg->setTextFormat(Qt::PlainText);
    Lmsg->setAlignment(Qt::AlignCenter);
    markAsMessage(Lmsg);  // set and translated by the wait functions
    Lmsg->setWordWrap(true);
    // The fixed height keeps the window's fixed size unchanged while SetPleaseWaitWindowText swaps
    // the text; longer text wraps within it.
    Lmsg->setFixedHeight(45);
    auto* column = new QVBoxLayout(this);
    column->addWidget(Picture, 1, Qt::AlignCenter);
    column->addWidget(Lmsg);
}

TFBekle* currentPleaseWait()
{
    // Returns the first widget with that name; qobject_cast yields null if that widget is not a
    // TFBekle.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("FBekle"))
            return qobject_cast<TFBekle*>(w);
    return nullptr;
}

void ShowPleaseWaitWindow(const QString& text)
{
    guarded([&] {
        TFBekle* window = currentPleaseWait();
        // Created without a parent, so it is a top-level window that topLevelWidgets can list.
        if (!window)
            window = new TFBekle;
        window->Lmsg->setText(Translate(text, true));
        window->show();
        window->raise();
        // The caller usually blocks right after this, so the window is painted now or not until
        // the work ends.
        paintBeforeBlocking(window);
    });
}

void SetPleaseWaitWindowText(const QString& text)
{
    // With no window shown nothing happens; this never opens one.
    if (TFBekle* window = currentPleaseWait()) {
        window->Lmsg->setText(text);
        paintBeforeBlocking(window);
    }
}

void HidePleaseWaitWindow()
{
    // Deleting null does nothing. The cursor reset also clears every level pushed by
    // BeginWaitCursor.
    delete currentPleaseWait();
    EndWaitCursor();
}

// The text is ignored. Each call pushes one override level that one restoreOverrideCursor undoes.
void BeginWaitCursor(const QString&)
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
}

void EndWaitCursor()
{
    // Pops every stacked level, not just one, and then closes the loading window as well.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    TFLoadingForm::CloseWait();
}
