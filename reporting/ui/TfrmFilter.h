#pragma once
// The filter frame: seven rows of a field and one or two values, the extra condition and the hotel
// selection, turned into the condition the report's statement is wrapped in. Each row's editors
// follow its field (the column's editor type, else the field's type) and take the column's default
// values. Up and Down in a text editor browse the field's values in the first 50,000 result rows.

#include "data/db/DbTypes.h"
#include "reporting/filter/FilterCondition.h"
#include "reporting/model/GridDesign.h"
#include "reporting/sql/ReportSql.h"

#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace reporting {

class TNvrReportDesigner;

// A field and value forced into the filter by a caller.
class TFixFilterCriteria {
public:
    static TFixFilterCriteria CreateCriteria(const QString& AFieldName, const QString& AValue) { return {AFieldName, AValue}; }
    QString FieldName;
    QString Value;
};

class TfrmFilter : public QWidget, public ReportFilterSource {
    Q_OBJECT
public:
    static constexpr int kRows = 7;

    explicit TfrmFilter(QWidget* parent = nullptr);
    ~TfrmFilter() override;

    // Builds the rows for a definition (kept, not owned). A statement that cannot be read is
    // reported and the rows are built from no fields.
    void PrepareFilter(TNvrReportDesigner* ADesigner);
    QString GetWhere() const override;
    FilterInput filterInput() const;
    // The filled rows as a person reads them ("Tarih: 01.12.2026 - 18.12.2026"), for report titles.
    QString filterText() const;
    // The field choices, extra condition, hotels and values of another frame.
    void AssingSettings(const TfrmFilter& AMaster);
    void CopyFrom(const TfrmFilter& Source);
    void FreeAll();

    TNvrReportDesigner* designer() const { return FDesigner; }
    // Chooses the field (by caption or name) of a row, as the user does in its drop-down.
    void chooseField(int row, const QString& text);
    QWidget* firstEditor(int row) const { return m_first[size_t(row)]; }
    QWidget* secondEditor(int row) const { return m_second[size_t(row)]; }

    QVector<TFixFilterCriteria> FixedFilterCriteria;

    std::array<QComboBox*, kRows> TableCB{};
    std::array<QWidget*, kRows> EDeger{};   // panels of the first values
    std::array<QWidget*, kRows> EDegerS{};  // panels of the second values
    std::array<QPushButton*, kRows> BtnCopy{};
    QLineEdit* txtEkKosul;
    QLineEdit* txtOtelAdi;
    QLabel* lblReportTitle;
    QPushButton* btnRights;
    QProgressBar* progress;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct FieldChoice {
        QString name;
        QString caption;
        db::FieldKind kind = db::FieldKind::Unknown;
        int column = -1;  // in m_design, -1 without a grid column
    };

    void readFields();
    void fillChoices();
    void placeFixedCriteria();
    void fieldChosen(int row);
    const FieldChoice* choiceOf(int row) const;
    QWidget* editorFor(const FieldChoice& choice, QWidget* panel);
    void setDefault(QWidget* editor, const QString& expression);
    void browse(QLineEdit* editor, int step);

    TNvrReportDesigner* FDesigner = nullptr;
    GridDesign m_design;
    QVector<FieldChoice> m_fields;
    std::array<QWidget*, kRows> m_first{};
    std::array<QWidget*, kRows> m_second{};
    // Browsing: the rows read once (at most 50,000) and the place of each editor.
    QVector<QVector<QVariant>> m_browseRows;
    QVector<db::ColumnInfo> m_browseColumns;
    bool m_browseRead = false;
    QHash<QObject*, int> m_browseAt;
    bool m_filling = false;
};

}  // namespace reporting
