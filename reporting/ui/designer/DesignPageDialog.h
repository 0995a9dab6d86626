#pragma once
// The band designer's page settings: paper (standard sizes or a size of its own), orientation and
// margins in millimetres.

#include <QDialog>
#include <QMarginsF>
#include <QSizeF>

class QComboBox;
class QLabel;
class QDoubleSpinBox;
class QRadioButton;

namespace reporting::ui {

class DesignPageDialog : public QDialog {
    Q_OBJECT
public:
    // Size and margins in units (tenths of a millimetre).
    DesignPageDialog(const QSizeF& size, const QMarginsF& margins, QWidget* parent = nullptr);
    QSizeF pageSize() const;
    QMarginsF margins() const;
    void accept() override;

private:
    void paperChosen();
    void turn();

    QComboBox* m_paper;
    QRadioButton* m_portrait;
    QRadioButton* m_landscape;
    QDoubleSpinBox* m_width;
    QDoubleSpinBox* m_height;
    QDoubleSpinBox* m_margin[4];
    QLabel* m_problem;
    bool m_filling = false;
};

}  // namespace reporting::ui
