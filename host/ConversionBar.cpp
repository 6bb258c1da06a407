/*
 * Collects the output folder, the merge choice and the parallel limit, and turns the Convert
 * action into a running JobDialog. startJob is a chain of checks: ticked rows, a usable folder,
 * the model's own tests, then either a list of entries or one merged item. The first check that
 * fails ends the attempt before the settings are stored or the dialog opens. The model behind the
 * MediaList holds the rows and the merged item; the bar itself holds only the controls.
 */
#include "host/ConversionBar.h"

#include "Framework/KvMessageBox.h"
#include "Framework/KvResourceMgr.h"
#include "Framework/KvSettings.h"
#include "host/Actions.h"
#include "host/JobDialog.h"
#include "host/MediaList.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardPaths>
#include <QThread>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr auto FolderKey = "Host/OutputFolder";
constexpr auto ParallelLimitKey = "Host/ParallelLimit";
// The upper end of the spin box. A stored limit outside 1 to 16 is clamped by the box, so 40 shows
// as 16 and 0 as 1.
constexpr int HighestParallelLimit = 16;

} // namespace

// Half the processors, kept between 1 and 4: 6 give 3, 16 give 4, and a single one, where the
// division yields 0, still gives 1.
int ConversionBar::defaultParallelLimit()
{
    // One conversion keeps about two processors busy, and many at once would only compete for memory.
    return std::clamp(QThread::idealThreadCount() / 2, 1, 4);
}

ConversionBar::ConversionBar(MediaList* list, QWidget* parent)
    : QWidget(parent)
    , convert(makeAction(this, "convert", tr("Convert"), "refresh", Qt::CTRL | Qt::Key_Return))
    , m_list(list)
    , m_folder(new QLineEdit)
    , m_merge(new QCheckBox(tr("Merge into one file")))
    , m_parallelLimit(new QSpinBox)
{
    const KvSettings* settings = KvSettings::instance();
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    m_folder->setObjectName("edtOutputFolder");
    // The videos folder serves only until startJob has stored another one.
    m_folder->setText(settings->applicationParam(FolderKey, videos).toString());
    m_merge->setObjectName("chkMerge");
    m_parallelLimit->setObjectName("spinParallelLimit");
    m_parallelLimit->setToolTip(tr("How many files are converted at the same time"));
    m_parallelLimit->setRange(1, HighestParallelLimit);
    m_parallelLimit->setValue(settings->applicationParam(ParallelLimitKey, defaultParallelLimit()).toInt());
    placeControls();

    // Rows are enough to enable Convert. Whether one of them is ticked is tested in startJob,
    // which can then tell the user what to do.
    const auto updateEnabled = [this] { convert->setEnabled(m_list->model()->hasChildren()); };
    // The signal reports later changes only, so the state at the start is set by hand.
    updateEnabled();
    connect(list, &MediaList::changed, this, updateEnabled);
    connect(convert, &QAction::triggered, this, &ConversionBar::startJob);
}

void ConversionBar::placeControls()
{
    auto* browse = new QToolButton;
    browse->setObjectName("btnOutputFolder");
    browse->setIcon(Skin::icon("folder"));
    browse->setToolTip(tr("Choose the output folder"));
    connect(browse, &QToolButton::clicked, this, &ConversionBar::chooseFolder);

    auto* button = new QToolButton;
    button->setObjectName("btnConvert");
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The button takes its text, icon and enabled state from the action, so it follows
    // updateEnabled together with the menu entry.
    button->setDefaultAction(convert);

    const int gap = KvResourceMgr::zoomed(12);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(gap, 0, 0, 0);
    layout->addWidget(new QLabel(tr("Save to")));
    layout->addWidget(m_folder, 1);
    layout->addWidget(browse);
    layout->addSpacing(gap);
    layout->addWidget(m_merge);
    layout->addSpacing(gap);
    layout->addWidget(new QLabel(tr("In parallel")));
    layout->addWidget(m_parallelLimit);
    layout->addSpacing(gap);
    layout->addWidget(button);
}

void ConversionBar::chooseFolder()
{
    // Cancelling gives an empty string, and the text in the field then stays. The field can also
    // be typed into, so its content is checked in usableFolder and not here.
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Output Folder"), m_folder->text());
    if (!folder.isEmpty())
        m_folder->setText(folder);
}

void ConversionBar::startJob()
{
    MxVideoModel* model = m_list->model();
    if (!model->canPerformConvert()) {
        refuse(tr("Tick the files that you want to convert."));
        return;
    }
    const QString folder = usableFolder();
    // The order matters: the model is asked only once there is a folder to ask about.
    if (folder.isEmpty() || !model->isAllItemsConvertable(this, folder) || !model->isAllPlugInsCheckOK(this))
        return;

    // The pointer owns the dialog until it opens, so each return below destroys it unseen.
    auto job = std::make_unique<JobDialog>(model, m_parallelLimit->value(), this);
    if (m_merge->isChecked()) {
        MxVideoModelItem* merged = prepareMerge(folder);
        if (!merged)
            return;
        job->startMerge(merged);
    } else {
        QList<QModelIndex> entries;
        double seconds = 0;
        if (!model->createConvertItemList(entries, seconds, this, folder) || entries.isEmpty())
            return;
        job->start(entries);
    }

    // Stored only after the job has started, so a refused folder is not remembered. What is kept
    // is the cleaned path.
    KvSettings::instance()->setApplicationParam(FolderKey, folder);
    KvSettings::instance()->setApplicationParam(ParallelLimitKey, m_parallelLimit->value());
    // From here the dialog deletes itself when it closes, which is why the pointer gives it up.
    // open() returns at once, and the job goes on in the event loop.
    job->setAttribute(Qt::WA_DeleteOnClose);
    job.release()->open();
}

// Cleans the text, so "/media//out/" becomes "/media/out", and creates the folder with its missing
// parents. An empty or relative text is refused, as it would otherwise depend on the working
// directory.
QString ConversionBar::usableFolder()
{
    const QString folder = QDir::cleanPath(m_folder->text());
    if (!QDir::isAbsolutePath(folder))
        refuse(tr("Choose the folder to save to."));
    else if (!QDir().mkpath(folder) || !QFileInfo(folder).isWritable())
        refuse(tr("Nothing can be saved to \"%1\".").arg(folder));
    else
        return folder;
    return {};
}

MxVideoModelItem* ConversionBar::prepareMerge(const QString& folder)
{
    // The model keeps the item and the answer about existing files from the last job, so both are renewed.
    MxVideoModel* model = m_list->model();
    model->setGlobalOutputConflictMethod(false, false);
    int reason = 0;
    QString error;
    // The item is fetched only if creating it worked. Otherwise reason and error go to
    // mergeRefusal, which picks the message.
    MxVideoModelItem* merged = model->creatMergeItem(reason, error) ? model->getMergeItem(reason) : nullptr;
    if (!merged) {
        refuse(mergeRefusal(reason, error));
        return nullptr;
    }

    // It comes with the default profile, fitted to the first row; another choice in the bar holds for it too.
    const QModelIndex profile = m_list->newRowProfile();
    // Setting the profile is skipped when the item already has it. If either this or the next test
    // fails, error holds the text to show.
    const bool hasProfile =
        profile == merged->profileIndex() || merged->setProfileIndex(profile, nullptr, false, true, error);
    if (!hasProfile || !merged->isConvertExecutable(error, folder)) {
        refuse(error);
        return nullptr;
    }
    return merged->prepareConvert(folder, this) ? merged : nullptr;
}

// The model leaves the reason at 0 when the rows could be merged but the default profile does not suit them.
QString ConversionBar::mergeRefusal(int reason, const QString& error)
{
    if (reason == MxVideoModel::StereoSource)
        return tr("3D sources cannot be merged.");
    // An empty error is answered here too, since the last message would end in a bare colon
    // without it.
    if (reason == MxVideoModel::TooFewRows || error.isEmpty())
        return tr("Tick at least two files to merge them.");
    return tr("The ticked files cannot be merged with the default profile: %1").arg(error);
}

void ConversionBar::refuse(const QString& reason)
{
    KvMessageBox::information(this, tr("Convert"), reason);
}
