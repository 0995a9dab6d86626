/*
 * Lets the user set a page's size and margins in millimetres, while the caller gives and takes
 * them in document units, divided and multiplied by print::kUnitsPerMm at each end. The
 * constructor fills the boxes from the given size and picks the matching standard paper. Only then
 * does it connect the paper and orientation handlers, so filling never resizes the page. Choosing
 * a paper writes its size in the current orientation, turning swaps width and height, and accept
 * refuses margins that leave too little room.
 */
#include "reporting/ui/designer/DesignPageDialog.h"

#include "forms/print/PageModel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>

namespace reporting::ui {

namespace {

// The standard papers offered, in list order; the combo stores each id as its item data and ends
// with a custom entry whose data is -1.
const QPageSize::PageSizeId kPagePapers[] = {QPageSize::A4, QPageSize::A5, QPageSize::A3, QPageSize::Letter, QPageSize::Legal, QPageSize::B5};

// A millimetre box from 0 to max with one decimal; page sides allow up to 2000 and margins up to
// 200.
QDoubleSpinBox* pageDialogMillimetres(QWidget* parent, double max)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(0, max);
    box->setDecimals(1);
    box->setSuffix(QStringLiteral(" mm"));
    return box;
}

}  // namespace

DesignPageDialog::DesignPageDialog(const QSizeF& size, const QMarginsF& margins, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Sayfa Ayarları"));
    auto* form = new QFormLayout(this);
    m_paper = new QComboBox(this);
    for (const QPageSize::PageSizeId id : kPagePapers)
        m_paper->addItem(QPageSize::name(id), int(id));
    m_paper->addItem(QStringLiteral("Özel"), -1);
    form->addRow(QStringLiteral("Kağıt"), m_paper);
    auto* turnRow = new QHBoxLayout;
    m_portrait = new QRadioButton(QStringLiteral("Dikey"), this);
    m_landscape = new QRadioButton(QStringLiteral("Yatay"), this);
    turnRow->addWidget(m_portrait);
    turnRow->addWidget(m_landscape);
    turnRow->addStretch();
    form->addRow(QStringLiteral("Yön"), turnRow);
    m_width = pageDialogMillimetres(this, 2000);
    m_height = pageDialogMillimetres(this, 2000);
    form->addRow(QStringLiteral("Genişlik"), m_width);
    form->addRow(QStringLiteral("Yükseklik"), m_height);
    const char* sides[] = {"Sol kenar", "Üst kenar", "Sağ kenar", "Alt kenar"};
    for (int i = 0; i < 4; ++i) {
        m_margin[i] = pageDialogMillimetres(this, 200);
        form->addRow(QString::fromUtf8(sides[i]), m_margin[i]);
    }
    m_problem = new QLabel(this);
    m_problem->setStyleSheet(QStringLiteral("color: #b00020;"));
    form->addRow(m_problem);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &DesignPageDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_filling = true;
    m_width->setValue(size.width() / print::kUnitsPerMm);
    m_height->setValue(size.height() / print::kUnitsPerMm);
    (size.width() > size.height() ? m_landscape : m_portrait)->setChecked(true);
    const double values[] = {margins.left(), margins.top(), margins.right(), margins.bottom()};
    for (int i = 0; i < 4; ++i)
        m_margin[i]->setValue(values[i] / print::kUnitsPerMm);
    // The paper whose size this is, either way round.
    const QSizeF mm = size / print::kUnitsPerMm;
    // The custom entry is the default; the loop stops short of it, since its data is -1 and it has
    // no paper size.
    m_paper->setCurrentIndex(m_paper->count() - 1);
    for (int i = 0; i < m_paper->count() - 1; ++i) {
        const QSizeF paper = QPageSize::size(QPageSize::PageSizeId(m_paper->itemData(i).toInt()), QPageSize::Millimeter);
        // Sizes within half a millimetre on both sides count as the same paper, and either way
        // round matches: a 297 × 210 size picks A4. The loop does not stop at a match, so if two
        // papers matched, the later one in the list would win.
        auto near = [](const QSizeF& a, const QSizeF& b) { return std::abs(a.width() - b.width()) < 0.5 && std::abs(a.height() - b.height()) < 0.5; };
        if (near(paper, mm) || near(paper.transposed(), mm))
            m_paper->setCurrentIndex(i);
    }
    m_filling = false;
    // Connected after filling so the setValue and setChecked calls above do not trigger
    // paperChosen or turn.
    connect(m_paper, &QComboBox::currentIndexChanged, this, &DesignPageDialog::paperChosen);
    connect(m_landscape, &QRadioButton::toggled, this, &DesignPageDialog::turn);
}

void DesignPageDialog::paperChosen()
{
    const int id = m_paper->currentData().toInt();
    // The custom entry leaves width and height as they are for the user to type.
    if (id < 0)
        return;
    QSizeF mm = QPageSize::size(QPageSize::PageSizeId(id), QPageSize::Millimeter);
    // QPageSize gives portrait sizes, so landscape swaps them: A4 becomes 297 × 210.
    if (m_landscape->isChecked())
        mm.transpose();
    m_width->setValue(mm.width());
    m_height->setValue(mm.height());
}

void DesignPageDialog::turn()
{
    const bool landscape = m_landscape->isChecked();
    const double w = m_width->value(), h = m_height->value();
    // Swaps only when the current shape disagrees with the chosen orientation, so a size already
    // typed wider than tall stays put when landscape is picked; a square page swaps equal values
    // and stays the same.
    if ((w > h) != landscape) {
        m_width->setValue(h);
        m_height->setValue(w);
    }
}

QSizeF DesignPageDialog::pageSize() const
{
    // Millimetres back to units; margins() does the same for the four sides in left, top, right,
    // bottom order.
    return QSizeF(m_width->value(), m_height->value()) * print::kUnitsPerMm;
}

QMarginsF DesignPageDialog::margins() const
{
    return QMarginsF(m_margin[0]->value(), m_margin[1]->value(), m_margin[2]->value(), m_margin[3]->value()) * print::kUnitsPerMm;
}

void DesignPageDialog::accept()
{
    // Margins that leave no room for the bands would make a report of nothing but empty pages.
    if (margins().left() + margins().right() >= pageSize().width() - 100 || margins().top() + margins().bottom() >= pageSize().height() - 100) {
        m_problem->setText(QStringLiteral("Kenar boşlukları sayfaya sığmıyor; bantlara yer kalmıyor."));
        return;
    }
    QDialog::accept();
}

}  // namespace reporting::ui
