#pragma once
// The base of small dialogs: a caption band with a help button, Save and Cancel, Enter moving to
// the next field, optional rights on editing, and the record of form captions.

#include "forms/ui/TFormML.h"

class QLabel;
class QPushButton;
class QToolButton;

class TFSimple : public TFormML {
    Q_OBJECT
public:
    explicit TFSimple(QWidget* parent = nullptr);

    bool Modal = false;  // shown modally by the session's modal form service
    QString FCSRFilitre;

    QPushButton* BtnPost;
    QPushButton* BtnVazgec;
    QLabel* Panel2;
    QToolButton* SBHelp;
    QWidget* Panel3;  // the descendant's controls

    // Enables or disables editing by the rights of user or group ug on the form captioned fc.
    void Yetkilendirme(const QString& ug, const QString& fc);
    void CaptionKaydet();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void FormClose() override;
    bool usesSolarPickers() const override { return true; }
    virtual void FormTasariminiYukle() {}
    virtual void FExcuteScript(const QString& routineName) { Q_UNUSED(routineName); }

private:
    void SBHelpClick();
    void applyEditing(bool enabled);
};
