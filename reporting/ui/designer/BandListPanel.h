#pragma once
// The bands of the page in the band designer: the list with add, remove and move up or down, and
// the chosen band's height and properties (group condition, data link, keep together, new page,
// print on every page, stretch).

#include <QMap>
#include <QStringList>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace reporting {
struct Band;
}
namespace reporting::designer {
class DesignModel;
}

namespace reporting::ui {

class BandListPanel : public QWidget {
    Q_OBJECT
public:
    BandListPanel(designer::DesignModel& model, QWidget* parent = nullptr);
    std::function<QMap<QString, QStringList>()> fields;
    void refresh();
    QListWidget* list() const { return m_list; }

private:
    void takeBand(const QString& label, const std::function<void(Band&)>& change);
    void takeCondition(const QString& text);

    designer::DesignModel& m_model;
    bool m_filling = false;
    QListWidget* m_list;
    QStringList m_shown;
    QDoubleSpinBox* m_height;
    QLineEdit* m_condition;
    QComboBox* m_dataset;
    QCheckBox* m_keepTogether;
    QCheckBox* m_newPage;
    QCheckBox* m_everyPage;
    QCheckBox* m_stretch;
    QLabel* m_error;
};

}  // namespace reporting::ui
