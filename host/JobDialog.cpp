/*
 * Runs one conversion job and shows its progress. start or startMerge hands the items to the
 * manager; run then fills the table with the manager's records, starts the conversion and the
 * timer. From there on refresh polls: it derives the visible buttons, the table, the summary and
 * the selected row from the current state. The selection follows the running entry until the user
 * picks a row. Closing the window during a job goes through reject, which asks first.
 */
#include "host/JobDialog.h"

#include "Framework/KvMessageBox.h"
#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/MxConvertTableView.h"
#include "MxVideoEditor/MxVideoConverterManger.h"
#include "host/JobTable.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

// In milliseconds.
constexpr int RefreshInterval = 200;

// Draws a percentage as a slim bar with its number.
class ProgressDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Draws the background and the number, which initStyleOption has moved to the right; the
        // bar then goes into the room left of it.
        QStyledItemDelegate::paint(painter, option, index);

        const qreal unit = KvResourceMgr::zoomed(3);
        // Eight units stay free: two before the bar and six between it and the number. With a unit
        // of 3, a column of 170 and a text of 40, the bar gets 106.
        const qreal room = option.rect.width() - option.fontMetrics.horizontalAdvance("100 %") - 8 * unit;
        QRectF bar(option.rect.left() + 2 * unit, QRectF(option.rect).center().y() - unit, room, 2 * unit);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QGuiApplication::palette().mid());
        painter->drawRoundedRect(bar, unit, unit);
        // The same rectangle is narrowed and drawn over the trough: 50 percent of 106 is 53.
        bar.setWidth(room * index.data().toInt() / 100);
        painter->setBrush(QGuiApplication::palette().highlight());
        painter->drawRoundedRect(bar, unit, unit);
        // The view uses the same painter for the next cells, so the pen, brush and hint are put
        // back.
        painter->restore();
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The sign is added for display only. The model's value stays a plain number, which paint
        // reads with toInt().
        option->text += " %";
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

} // namespace

JobDialog::JobDialog(MxVideoModel* model, int parallelLimit, QWidget* parent)
    : KvDialogBase(parent)
    , m_manager(new MxVideoConverterManger)
    , m_entries(new JobTable(this))
    , m_table(new MxConvertTableView)
    , m_summary(new QLabel)
    , m_pause(makeButton("btnPauseJob", tr("Pause")))
    , m_continue(makeButton("btnContinueJob", tr("Continue")))
    , m_cancel(makeButton("btnCancelJob", tr("Cancel")))
    , m_close(makeButton("btnCloseJob", tr("Close")))
{
    setWindowTitle(tr("Conversion"));
    m_manager->setVideoModel(model);
    m_manager->setMaxConverterCount(parallelLimit);
    m_summary->setObjectName("lblJobSummary");
    setUpTable();
    placeWidgets();

    connect(m_pause, &QPushButton::clicked, this, [this] { setPaused(true); });
    connect(m_continue, &QPushButton::clicked, this, [this] { setPaused(false); });
    // Cancel stops without a question and leaves the dialog open, so the outcome can still be
    // read.
    connect(m_cancel, &QPushButton::clicked, this, &JobDialog::cancel);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(&m_refreshTimer, &QTimer::timeout, this, &JobDialog::refresh);
    postCreateDerivedDialog(true, false, nullptr);
}

QPushButton* JobDialog::makeButton(const QString& name, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    // Otherwise the dialog could let Enter press one of the buttons, such as Cancel. Only Close
    // becomes the default, in refresh, once the job is over.
    button->setAutoDefault(false);
    return button;
}

void JobDialog::setUpTable()
{
    m_table->setObjectName("tblJob");
    // Set before the header is touched, because the sections addressed below exist only with a
    // model.
    m_table->setModel(m_entries);
    // A view does not take ownership of its delegate, so the table is made the parent.
    m_table->setItemDelegateForColumn(JobTable::ProgressColumn, new ProgressDelegate(m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setTabKeyNavigation(false);
    m_table->setShowGrid(false);
    m_table->setWordWrap(false);
    // Keeps both the start and the end of a long name readable.
    m_table->setTextElideMode(Qt::ElideMiddle);
    m_table->setMinimumWidth(KvResourceMgr::zoomed(540));
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(KvResourceMgr::zoomed(34));

    QHeaderView* header = m_table->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    header->setSectionResizeMode(JobTable::NameColumn, QHeaderView::Stretch);
    header->resizeSection(JobTable::StateColumn, KvResourceMgr::zoomed(110));
    header->resizeSection(JobTable::ProgressColumn, KvResourceMgr::zoomed(170));

    // Every selection ends the following, including the one made by followRunningEntry, which
    // turns it on again afterwards. So only the user's choice lasts.
    connect(m_table, &MxConvertTableView::selectedItemsChanged, this, [this](int row) {
        m_following = false;
        m_manager->setCurrentManger(m_entries->listIndex(row));
    });
}

void JobDialog::placeWidgets()
{
    auto* content = new QFrame;
    content->setObjectName("frmContent");
    auto* contentLayout = new QHBoxLayout(content);
    contentLayout->setSpacing(KvResourceMgr::zoomed(12));
    contentLayout->addWidget(m_table, 1);
    // The manager is a widget itself and shows the page of the entry chosen with setCurrentManger.
    contentLayout->addWidget(m_manager, 0, Qt::AlignTop);

    auto* buttons = new QFrame;
    buttons->setObjectName("frmButtonBoxBackGround");
    auto* buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setContentsMargins({});
    buttonLayout->addWidget(m_summary, 1);
    // All four are placed, but refresh shows either Cancel with one of Pause and Continue, or
    // Close alone.
    for (QPushButton* button : {m_pause, m_continue, m_cancel, m_close})
        buttonLayout->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(content, 1);
    layout->addWidget(buttons);
}

void JobDialog::start(const QList<QModelIndex>& entries)
{
    m_manager->setConvertItemsList(entries);
    run(entries);
}

void JobDialog::startMerge(MxVideoModelItem* merged)
{
    m_manager->setConvertMergeItem(merged);
    // A merge has no single row to stand for it, so its record is looked up with an invalid index.
    run({QModelIndex()});
}

void JobDialog::run(const QList<QModelIndex>& entries)
{
    for (const QModelIndex& entry : entries) {
        // An entry without a record gets no row and is not counted in the summary.
        if (const VideoConverterManger* record = m_manager->getManger(entry))
            m_entries->append(record);
    }
    m_manager->startConvert();
    m_refreshTimer.start(RefreshInterval);
    refresh();
}

// Escape and the window's close button end up here. No is the default answer, so a hasty Enter
// does not stop the job.
void JobDialog::reject()
{
    using Button = KvMessageBox::Button;
    if (!m_manager->isConvertFinished()) {
        const QString question = tr("Stop converting? The files that are finished will be kept.");
        if (KvMessageBox::question(this, windowTitle(), question, Button::Yes | Button::No, Button::No) != Button::Yes)
            return;
        cancel();
    }
    KvDialogBase::reject();
}

void JobDialog::setPaused(bool paused)
{
    m_paused = paused;
    if (paused)
        m_manager->pauseConvert();
    else
        m_manager->continueConvert();
    // Comes before the focus is set, because the button that takes it is made visible here.
    refresh();
    (paused ? m_continue : m_pause)->setFocus();
}

void JobDialog::cancel()
{
    m_manager->cancleConvert();
    // The pages of a cancelled job do not tell how their entries ended.
    m_manager->hide();
    refresh();
}

void JobDialog::refresh()
{
    const bool over = m_manager->isConvertFinished();
    m_pause->setVisible(!over && !m_paused);
    m_continue->setVisible(!over && m_paused);
    m_cancel->setVisible(!over);
    m_close->setVisible(over);
    m_close->setDefault(over);

    // The table goes first: the summary, the following and the test below all read its states.
    m_entries->refresh();
    m_summary->setText(summary());
    followRunningEntry();
    // The manager can report the end while entries still count as converting or paused. The timer
    // runs on until the table shows how they ended.
    if (over && m_entries->count(Convert_Converting) + m_entries->count(Convert_Paused) == 0)
        m_refreshTimer.stop();
}

void JobDialog::followRunningEntry()
{
    // With several entries running, the topmost is selected. With none, the selection stays as it
    // is.
    for (int row = 0; m_following && row < m_entries->rowCount(); ++row) {
        if (m_entries->stateOf(row) == Convert_Converting) {
            m_table->selectRow(row);
            // selectRow has just cleared this through the selection signal.
            m_following = true;
            return;
        }
    }
}

// Three finished and one failed out of five read "3 of 5 finished, 1 failed". The second part is
// left out when nothing failed.
QString JobDialog::summary() const
{
    QString text = tr("%1 of %2 finished").arg(m_entries->count(Convert_Finished)).arg(m_entries->rowCount());
    if (const int failed = m_entries->count(Convert_Failed))
        text = tr("%1, %2 failed").arg(text, QString::number(failed));
    return text;
}
