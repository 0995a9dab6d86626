#pragma once
// The properties of the selected objects in the band designer: place and size in millimetres,
// the text (checked before it is taken), font, alignment, frame, fill, display format, the
// highlight condition and stretching. With several objects selected the first one's values show
// and a change applies to all.

#include <QMap>
#include <QStringList>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace reporting {
struct ReportObject;
}
namespace reporting::designer {
class DesignModel;
}
namespace print {
struct PageStyle;
}

namespace reporting::ui {

class ObjectPropertyPanel : public QWidget {
    Q_OBJECT
public:
    ObjectPropertyPanel(designer::DesignModel& model, QWidget* parent = nullptr);
    // The fields the expression editor offers.
    std::function<QMap<QString, QStringList>()> fields;
    // Shows the selection's values.
    void refresh();
    // Opens the expression editor on the text of the first selected object.
    void editText();

private:
    QDoubleSpinBox* millimetres(const QString& name, int part);
    void setPart(int part, double mm);
    void takeText();
    void takeLook(const QString& label, const std::function<void(print::PageStyle&)>& change);
    void takeObject(const QString& label, const std::function<void(ReportObject&)>& change);
    QPushButton* colourButton(const QString& name, const std::function<void(const QColor&)>& take);
    void takeHighlight();
    void showError(const QString& text);

    designer::DesignModel& m_model;
    bool m_filling = false;
    QLabel* m_name;
    QDoubleSpinBox* m_place[4];
    QLineEdit* m_text;
    QFontComboBox* m_font;
    QDoubleSpinBox* m_size;
    QCheckBox* m_bold;
    QCheckBox* m_italic;
    QCheckBox* m_underline;
    QPushButton* m_colour;
    QPushButton* m_fill;
    QComboBox* m_horizontal;
    QComboBox* m_vertical;
    QCheckBox* m_frame[4];
    QLineEdit* m_format;
    QLineEdit* m_highlight;
    QPushButton* m_highlightFill;
    QCheckBox* m_stretch;
    QCheckBox* m_wrap;
    QLabel* m_error;
};

}  // namespace reporting::ui
