/*
 * Sets up the trim dialog, loads an entry's segments into the list, collects them again for saving
 * and decides when the dialog may close. init() fills the widgets with playback disabled and
 * leaves the opening of the preview to a timer; onThreadFinished() enables playback once the
 * preview is ready. Until createNewTrimItem() is called, the edits live only in the list's rows
 * and the merge box. The buttons and the window's close event all go through tryClose(), which may
 * ask about changes and may have to wait for the preview.
 */
#include "MxVideoEditor/MxTrimEditDialog.h"
#include "ui_MxTrimEditDialog.h"

#include "Framework/Framework.h"
#include "Framework/KvMessageBox.h"
#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/editors/TrimEntry.h"
#include "MxVideoEditor/editors/TrimPictures.h"
#include "MxVideoEditor/editors/TrimPreview.h"
#include "MxVideoEditor/editors/common/FormHelpers.h"
#include "MxVideoEditor/model/MxTrimItem.h"
#include "MxVideoEditor/view/PlaybackControls.h"

#include <QCloseEvent>
#include <QMovie>
#include <QTimer>

#include <utility>

namespace {

// Takes a snapshot of the rows in list order. Saving and the check for changes both use it, so
// they judge the same data.
QList<TrimPiece> piecesOf(const MxTrimPieceListView* list)
{
    QList<TrimPiece> pieces;
    for (const MxTrimPieceWidget* row : list->pieces())
        pieces << TrimPiece{row->trimStart(), row->trimEnd(), row->sourceSegment(), row->thumbnail(),
                            row->isRealFrame()};
    return pieces;
}

} // namespace

MxTrimEditDialog::MxTrimEditDialog(QWidget* parent)
    : KvDialogBase(parent)
    , m_ui(std::make_unique<Ui::MxTrimEditDialog>())
    , m_entry(std::make_unique<TrimEntry>())
    , m_preview(std::make_unique<TrimPreview>())
{
    m_ui->setupUi(this);
    resize(KvResourceMgr::zoomed(size()));
    Framework::customStyleNoEtchWin8(m_ui->kvDialogExClient);
    m_ui->btnPause->hide();

    // These helpers take widgets that exist only after setupUi(), and the slots connected below
    // use the helpers.
    m_pictures = std::make_unique<TrimPictures>(m_ui->frmTrimPieceList);
    m_volume = std::make_unique<VolumeControls>(m_ui->btnSpeakerOn, m_ui->btnSpeakerOff, m_ui->previewVolume);
    m_seekGesture = std::make_unique<SeekGesture>(m_ui->trimSeekingBar);

    connectPlayback();
    connectSegments();
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &MxTrimEditDialog::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &MxTrimEditDialog::reject);
    postCreateDerivedDialog(true, false, nullptr);
}

MxTrimEditDialog::~MxTrimEditDialog()
{
    // The members are destroyed before QWidget deletes the child widgets. A late signal from a
    // child would otherwise reach a slot that uses m_preview or m_entry after its end.
    disconnectChildren(this);
}

bool MxTrimEditDialog::init(const QModelIndex& index)
{
    // A dialog takes one entry in its life: a second call returns false and leaves the widgets as
    // they are.
    if (m_entry->isLoaded() || !m_entry->load(index))
        return false;

    MxTrimPieceListView* list = m_ui->frmTrimPieceList;
    const int total = m_entry->totalLength();
    for (const TrimPiece& piece : m_entry->pieces()) {
        list->appendPiece(total, piece.start, piece.end, TrimPiece::MinimumLength, piece.sourceSegment)
            ->setThumbnail(piece.picture, piece.isRealFrame);
    }
    // Registers the first row for a frame without any seek, in the way onSeekDone() does with a
    // seek's cookie.
    if (m_entry->sourceItem())
        m_pictures->waitForFrame(list->itemAt(0));
    m_ui->chkMerge->setChecked(m_entry->isMerged());

    // The range has to be in place before a row becomes current below, because that puts the row's
    // start and end on the bar.
    m_ui->trimSeekingBar->setRange(0, total);
    updatePlayPosition(0, total);
    if (!m_entry->hasVideo())
        m_ui->wdgOrgVideo->setStaticPicture(audioPicturePath("/audiopreview_clip.png"));
    setPlaybackEnabled(false);

    // Reaches onCurrentItemChanged(), which sets the m_currentPiece that postDialogInit() scrolls
    // to.
    list->setCurrentItem(list->itemAt(m_entry->initialPiece()));
    QTimer::singleShot(1, this, &MxTrimEditDialog::postDialogInit);
    return true;
}

bool MxTrimEditDialog::createNewTrimItem(MxVideoModelItem** item, bool& isEdit, const QModelIndex& profileIndex)
{
    // The caller must pass the address of a null pointer. On success it owns the new item; on
    // failure isEdit is left untouched.
    if (!item || *item)
        return false;
    *item = m_entry->buildTrim(piecesOf(m_ui->frmTrimPieceList), m_ui->chkMerge->isChecked(), profileIndex).release();
    if (!*item)
        return false;
    isEdit = m_entry->editedTrim() != nullptr;
    return true;
}

bool MxTrimEditDialog::isModified(bool strict)
{
    if (!m_entry->sourceItem() && !m_entry->editedTrim())
        return false;
    // A source item counts as modified even when nothing was edited, unless the caller is strict.
    // tryClose() asks strictly, so an untouched dialog closes without a question.
    if (m_entry->sourceItem() && !strict)
        return true;
    return m_entry->differsFrom(piecesOf(m_ui->frmTrimPieceList), m_ui->chkMerge->isChecked());
}

MxVideoModelItem* MxTrimEditDialog::editTrimItem() const
{
    return m_entry->editedTrim();
}

MxVideoModelItem* MxTrimEditDialog::editSrcItem() const
{
    return m_entry->sourceItem();
}

int MxTrimEditDialog::currentSelItemIndex() const
{
    return m_ui->frmTrimPieceList->indexOf(m_currentPiece);
}

void MxTrimEditDialog::initwaitemovie()
{
    if (m_waitMovie)
        return;
    m_waitMovie = new QMovie(KvResourceMgr::productResourceRoot() + "/cilpwait.gif", {}, this);
    m_ui->lblmovie->setMovie(m_waitMovie);
    m_waitMovie->start();
}

void MxTrimEditDialog::accept()
{
    // Setting the answer beforehand makes tryClose() skip its question. reject() leaves it unset,
    // so there the user is asked if something changed.
    m_closeAnswer = QDialogButtonBox::Yes;
    tryClose();
}

void MxTrimEditDialog::reject()
{
    tryClose();
}

void MxTrimEditDialog::closeEvent(QCloseEvent* event)
{
    event->setAccepted(tryClose());
}

void MxTrimEditDialog::changeEvent(QEvent* event)
{
    KvDialogBase::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    m_ui->retranslateUi(this);
    m_ui->frmTrimPieceList->retranslateUi();
    // This text is composed in code from the list's count and duration, so it has to be built anew
    // in the new language.
    updatePiecesInfo();
}

// Runs once the dialog has been laid out, so that the viewer and the list know their sizes.
void MxTrimEditDialog::postDialogInit()
{
    m_ui->frmTrimPieceList->ensurePieceVisible(m_currentPiece);
    initMxPreview();
}

void MxTrimEditDialog::onThreadFinished()
{
    setPlaybackEnabled(true);
    // The volume is sent to the preview once it is ready, so that it matches the controls.
    onPreviewVolumeChanged();
    if (m_isClosePending)
        tryClose();
}

bool MxTrimEditDialog::tryClose()
{
    if (m_closeAnswer == QDialogButtonBox::NoButton) {
        const QDialogButtonBox::StandardButton answer = querySavingModification();
        if (answer == QDialogButtonBox::Cancel)
            return false;
        // Remembered so that the second attempt does not ask again. If the user answers Yes while
        // the source is still opening, this call returns false, and onThreadFinished() calls again
        // and ends with Accepted.
        m_closeAnswer = answer;
    }

    // Waiting here rather than in the destructor keeps the host painting while a slow source opens.
    m_isClosePending = m_entry->isLoaded() && !m_preview->isReady();
    m_ui->frmControlPanel->setEnabled(!m_isClosePending);
    m_ui->frmTrimPieceList->setEnabled(!m_isClosePending);
    if (m_isClosePending)
        return false;

    m_preview->pause();
    // The answer is cleared on the way out, so a later attempt to close starts with the question
    // again.
    done(std::exchange(m_closeAnswer, QDialogButtonBox::NoButton) == QDialogButtonBox::Yes ? Accepted : Rejected);
    return true;
}

QDialogButtonBox::StandardButton MxTrimEditDialog::querySavingModification()
{
    if (!isModified(true))
        return QDialogButtonBox::No;
    return KvMessageBox::question(this, tr("Clip"), tr("You have changed some settings, do you want to save?"),
                                  QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel,
                                  QDialogButtonBox::Yes, QDialogButtonBox::Cancel);
}
