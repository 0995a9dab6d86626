/*
 * Shows the files of one record's document folder through a single QFileSystemModel shared by two
 * views kept in a stack and switched by the radio group: a list view, used for the picture and
 * list modes, and a tree for details. OpenRecordDocuments sets HedefDizin, HdfFilterFileExt,
 * TableName and RecordID and then shows the window; every show the program requests re-roots the
 * model and its filter from them. Adding and deleting go through the RecordDocuments built from
 * the same fields. Closing only hides the window, so the session's one window is reused.
 */
#include "utilities/ui/TFStdBelge.h"

#include "localisation/ui/TRadioGroup.h"
#include "platform/Messages.h"
#include "platform/SilentAbort.h"
#include "session/SessionState.h"
#include "session/SettingRead.h"
#include "session/export/DesktopOpen.h"
#include "utilities/documents/DocumentsConfig.h"
#include "utilities/documents/RecordDocuments.h"
#include "utilities/ui/TFStdBelgeTara.h"

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

enum DocumentView { PictureView, ListView, DetailView };
constexpr int kThumbnail = 96;

// Pictures show themselves in the "Resim" view; other files their type's icon.
class ThumbnailIcons final : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override
    {
        QImageReader reader(info.absoluteFilePath());
        // Directories, and files no image reader accepts, get the ordinary type icon.
        if (!info.isFile() || !reader.canRead())
            return QFileIconProvider::icon(info);
        const QSize size = reader.size();
        if (size.isValid())
            reader.setScaledSize(size.scaled(kThumbnail, kThumbnail, Qt::KeepAspectRatio));
        const QImage image = reader.read();
        return image.isNull() ? QFileIconProvider::icon(info) : QIcon(QPixmap::fromImage(image));
    }
    using QFileIconProvider::icon;
};

// The list's column titles in the program's language.
class DocumentFilesModel final : public QFileSystemModel {
public:
    using QFileSystemModel::QFileSystemModel;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const QStringList titles{QStringLiteral("Ad"), QStringLiteral("Boyut"), QStringLiteral("Tür"),
                                        QStringLiteral("Değiştirilme Tarihi")};
        // Vertical headers and sections past the fourth keep the model's own text.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < titles.size())
            return titles[section];
        return QFileSystemModel::headerData(section, orientation, role);
    }
};

struct DocumentsWindow {
    // QPointer turns null when the window is destroyed, so OpenRecordDocuments then makes a new
    // one.
    QPointer<TFStdBelge> shown;
};

}  // namespace

TFStdBelge::TFStdBelge(QWidget* parent)
    : TFSimple(parent), m_files(new DocumentFilesModel(this)), m_views(new QStackedWidget(Panel3))
{
    setObjectName(QStringLiteral("FStdBelge"));
    setWindowTitle(QStringLiteral("İlgili Dökümanlar"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Subfolders never show, and with the next line, files outside the name filter are hidden
    // rather than shown greyed.
    m_files->setFilter(QDir::Files | QDir::NoDotAndDotDot);
    m_files->setNameFilterDisables(false);
    m_files->setIconProvider(new ThumbnailIcons);

    SLVIcons = new QListView(m_views);
    SLVIcons->setObjectName(QStringLiteral("SLVIcons"));
    SLVIcons->setModel(m_files);
    // Each view keeps its own selection over the shared model; selectedFiles reads only the one
    // shown.
    SLVIcons->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SLV = new QTreeView(m_views);
    SLV->setObjectName(QStringLiteral("SLV"));
    SLV->setModel(m_files);
    SLV->setRootIsDecorated(false);
    SLV->setSortingEnabled(true);
    SLV->sortByColumn(0, Qt::AscendingOrder);
    SLV->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SLV->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_views->addWidget(SLVIcons);
    m_views->addWidget(SLV);

    rgtip = new TRadioGroup(Panel3);
    rgtip->setObjectName(QStringLiteral("rgtip"));
    rgtip->setItems({QStringLiteral("Resim"), QStringLiteral("Liste"), QStringLiteral("Detay")});
    rgtip->setItemIndex(DetailView);
    BBSil = new QPushButton(QStringLiteral("&Sil"), Panel3);
    BBSil->setObjectName(QStringLiteral("BBSil"));
    BBTara = new QPushButton(QStringLiteral("&Tara"), Panel3);
    BBTara->setObjectName(QStringLiteral("BBTara"));
    BtnPost->setText(QStringLiteral("&Ekle"));
    BtnVazgec->setText(QStringLiteral("&Kapat"));

    auto* side = new QVBoxLayout;
    side->addWidget(rgtip);
    side->addWidget(BBSil);
    side->addWidget(BBTara);
    side->addStretch();
    auto* row = new QHBoxLayout(Panel3);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_views, 1);
    row->addLayout(side);
    resize(720, 460);

    // Every connection from these two buttons to this window is dropped first, so only the
    // handlers below run: Ekle picks a file and Kapat just closes.
    disconnect(BtnPost, &QPushButton::clicked, this, nullptr);
    disconnect(BtnVazgec, &QPushButton::clicked, this, nullptr);
    connect(BtnPost, &QPushButton::clicked, this, [this] { guarded([this] { BtnPostClick(); }); });
    connect(BBSil, &QPushButton::clicked, this, [this] { guarded([this] { BBSilClick(); }); });
    connect(BBTara, &QPushButton::clicked, this, [this] { guarded([this] { BBTaraClick(); }); });
    connect(BtnVazgec, &QPushButton::clicked, this, &QWidget::close);
    connect(rgtip, &TRadioGroup::itemClicked, this, [this] { rgtipClick(); });
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(SLVIcons), static_cast<QAbstractItemView*>(SLV)})
        connect(view, &QAbstractItemView::doubleClicked, this,
                [this](const QModelIndex& index) { guarded([&] { OpenWithDesktop(m_files->filePath(index)); }); });
    // Applies the starting Detay choice so the stack shows the tree from the start.
    rgtipClick();
}

TFStdBelge::~TFStdBelge() = default;

void TFStdBelge::showEvent(QShowEvent* event)
{
    TFSimple::showEvent(event);
    // Runs on every requested show, not only the first, so fields changed while hidden take
    // effect.
    if (!event->spontaneous())
        guarded([this] { FormShow(); });
}

void TFStdBelge::FormShow()
{
    // A folder that cannot be made is only reported; the model is still rooted at HedefDizin.
    if (!documents().ensureFolder())
        ShowWarning(QStringLiteral("Klasör oluşturulamadı: %1").arg(QDir::toNativeSeparators(HedefDizin)));
    const QModelIndex root = m_files->setRootPath(HedefDizin);
    SLVIcons->setRootIndex(root);
    SLV->setRootIndex(root);
    // An empty HdfFilterFileExt clears the filter so every file shows; otherwise it is used as one
    // pattern.
    m_files->setNameFilters(HdfFilterFileExt.isEmpty() ? QStringList() : QStringList{HdfFilterFileExt});
    rgtip->setToolTip(QDir::toNativeSeparators(HedefDizin));
}

void TFStdBelge::rgtipClick()
{
    const int view = rgtip->itemIndex();
    if (view == DetailView) {
        m_views->setCurrentWidget(SLV);
        return;
    }
    SLVIcons->setViewMode(view == PictureView ? QListView::IconMode : QListView::ListMode);
    SLVIcons->setIconSize(view == PictureView ? QSize(kThumbnail, kThumbnail) : QSize(16, 16));
    // Picture mode lays 96-pixel thumbnails in a 136-pixel grid with wrapped names; list mode uses
    // 16-pixel icons and no grid.
    SLVIcons->setGridSize(view == PictureView ? QSize(kThumbnail + 40, kThumbnail + 40) : QSize());
    SLVIcons->setWordWrap(view == PictureView);
    SLVIcons->setResizeMode(QListView::Adjust);
    m_views->setCurrentWidget(SLVIcons);
}

RecordDocuments TFStdBelge::documents() const
{
    return RecordDocuments(HedefDizin, TableName, RecordID);
}

QStringList TFStdBelge::addDialogFilters() const
{
    return documentNameFilters(config(DocumentsSetting::AllowedTypes));
}

QString TFStdBelge::addDialogDefaultSuffix() const
{
    // A filter "*.pdf" gives "pdf"; "*.*" or "*" leaves a wildcard and so gives no default suffix.
    QString suffix = HdfFilterFileExt.isEmpty() ? config(DocumentsSetting::DefaultType) : HdfFilterFileExt;
    suffix = suffix.section(QLatin1Char('.'), -1);
    return suffix.contains(QLatin1Char('*')) || suffix.contains(QLatin1Char('?')) ? QString() : suffix;
}

void TFStdBelge::BtnPostClick()
{
    QFileDialog dialog(this, QStringLiteral("Dosyayı Seçiniz"));
    dialog.setObjectName(QStringLiteral("FOD"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (const QStringList filters = addDialogFilters(); !filters.isEmpty()) {
        // The configured filters come first, with an all-files entry after them and the first one
        // preselected; with none configured the dialog keeps its default.
        dialog.setNameFilters(filters + QStringList{QStringLiteral("Tüm Dosyalar (*)")});
        dialog.selectNameFilter(filters.first());
    }
    dialog.setDefaultSuffix(addDialogDefaultSuffix());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // ExistingFile mode yields one path, the first of the list.
    addDocument(dialog.selectedFiles().first());
}

void TFStdBelge::addDocument(const QString& source)
{
    const RecordDocuments folder = documents();
    // Existence is judged by file name inside the record's folder, so a same-named file from
    // anywhere else counts as a replacement and needs confirming.
    const bool exists = QFileInfo::exists(folder.pathOf(QFileInfo(source).fileName()));
    if (exists
        && !ConfirmMsg(QStringLiteral("%1 bu kayıtta zaten var. Yenisiyle değiştirilsin mi?").arg(QFileInfo(source).fileName())))
        return;
    if (const QString error = folder.add(source, exists); !error.isEmpty())
        ShowWarning(error);
}

QAbstractItemView* TFStdBelge::shownView() const
{
    return m_views->currentWidget() == SLV ? static_cast<QAbstractItemView*>(SLV) : SLVIcons;
}

QStringList TFStdBelge::selectedFiles() const
{
    // Sorted by row so the paths follow the order on screen, not the order of clicking.
    QModelIndexList rows = shownView()->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList paths;
    for (const QModelIndex& index : rows)
        paths << m_files->filePath(index);
    return paths;
}

void TFStdBelge::BBSilClick()
{
    const RecordDocuments folder = documents();
    QStringList failures;
    // The question is asked once for each selected file, and No skips only that file; nothing
    // selected means no question. Failures are gathered and shown together.
    for (const QString& path : selectedFiles()) {
        if (!ConfirmMsg(QStringLiteral("Seçilen dosya(lar) silinecektir emin misiniz?")))
            continue;
        if (const QString error = folder.remove(path); !error.isEmpty())
            failures << error;
    }
    if (!failures.isEmpty())
        ShowWarning(failures.join(QLatin1Char('\n')));
}

void TFStdBelge::BBTaraClick()
{
    OpenScanWindow(this);
}

void OpenRecordDocuments(const QString& folder, const QString& fileFilter, const QString& tableName,
                         const QString& recordId)
{
    // One window per session part, created on first use and kept between calls.
    QPointer<TFStdBelge>& window = sessionPart<DocumentsWindow>().shown;
    if (!window)
        window = new TFStdBelge;
    // Fields are set before show, because FormShow reads them when the show event arrives.
    window->HedefDizin = folder;
    window->HdfFilterFileExt = fileFilter;
    window->TableName = tableName;
    window->RecordID = recordId;
    if (window->isVisible())
        window->hide();  // shown again below, so that it reads its new folder
    window->show();
    // raise and activateWindow bring the window forward when it was behind others.
    window->raise();
    window->activateWindow();
}
