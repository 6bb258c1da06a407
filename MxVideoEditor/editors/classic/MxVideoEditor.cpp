/*
 * Edits one list row through a working copy: Init() loads the row into the copy and then into the
 * pages, the pages change the copy, and GetEditParams() writes it back to a row. The row itself
 * stays as it was until then, which lets isParamsChanged() compare the two. The pages and the
 * preview share that one copy, so it has to be loaded before they are. Init() has to succeed
 * before there is anything to write back or compare.
 */
#include "MxVideoEditor/MxVideoEditor.h"

#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/MxVideoModelItem.h"
#include "MxVideoEditor/editors/classic/ClassicEditorParts.h"
#include "MxVideoEditor/editors/common/FormHelpers.h"
#include "ui_MxVideoEditor.h"

namespace {

constexpr QSize SmallestZone(32, 24);
WatermarkChoosers::CustomColors customColors = {};

// Null for a row without a source of its own.
MxVideoModelItem* editableItemAt(const QModelIndex& index)
{
    // An invalid index has a null model, which the cast passes on, so it ends as null here too.
    const auto* model = qobject_cast<const MxVideoModel*>(index.model());
    MxVideoModelItem* item = model ? model->itemByModelIndex(index) : nullptr;
    return item && item->input() && item->mxCropHelper() && item->mxWatermarkHelper() ? item : nullptr;
}

const COOutput* outputOf(const MxVideoModelItem* item)
{
    // A row with no outputs of its own uses the first one of its parent. With no parent either the
    // answer is null, and Init() turns the row down.
    const MxVideoModelItem* owner = item->outputCount(false) > 0 ? item : item->parentItem();
    return owner ? owner->output(0, false) : nullptr;
}

} // namespace

// The pages and the preview are handed the copy, which is declared first in the struct and so is
// built before them and destroyed after them.
MxVideoEditor::Parts::Parts(MxVideoEditor* editor, const Ui::MxVideoEditor& form)
    : effectPage({{{form.sliderBrightness, form.spxBrightness},
                   {form.sliderContrast, form.spxContrast},
                   {form.sliderSaturation, form.spxSaturation},
                   {form.sliderHue, form.spxHue},
                   {form.outputVolume, form.spxOutputVolume}}},
                 form.chkDeinterlacing, copy)
    , trimPage(form, copy.m_workingInput)
    , cropPage(form, form.wdgOrgVideo, SmallestZone, copy)
    , watermarkPage(form, form.wdgOutVideo, {.refitsOnSameChoice = true}, {editor, "MxVideoEditor", customColors}, copy)
    , preview({form.wdgOrgVideo, form.wdgOutVideo, SmallestZone, /*splits3D=*/false},
              {form.btnSpeakerOn, form.btnSpeakerOff, form.previewVolume}, form.trimSeekingBar, copy)
{}

// The form comes before the parts, since they are handed its widgets.
MxVideoEditor::MxVideoEditor(QWidget* parent)
    : QFrame(parent)
    , m_form(buildForm<Ui::MxVideoEditor>(this))
    , m_parts(std::make_unique<Parts>(this, *m_form))
{
    m_form->frmVideoEditorHeader->hide();
    for (QWidget* control : m_form->frmVideoEditorHeader->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->hide();
    setChoiceValues(m_form->cmbAspectRatio, {KvVideoViewer::Standard4x3, KvVideoViewer::Wide16x9});
    showPreviewStopped();

    // From here on events pass through eventFilter(), which uses m_parts, so the parts must exist
    // by now.
    m_form->wdgOrgVideo->installEventFilter(this);
    m_form->wdgOutVideo->installEventFilter(this);
    m_form->edtWatermarkText->installEventFilter(this);

    connectPreview();
    connectEffectAndTrimTabs();
    connectCropTab();
    connectWatermarkTab();
}

MxVideoEditor::~MxVideoEditor()
{
    // The child widgets are deleted by the base class, after m_parts has gone. A signal from one
    // of them in between would enter slots that use the parts.
    disconnectChildren(this);
}

bool MxVideoEditor::Init(const QModelIndex& index, int page)
{
    MxVideoModelItem* item = editableItemAt(index);
    const COOutput* output = item ? outputOf(item) : nullptr;
    // A refused row leaves the editor as it was, with the earlier row still loaded.
    if (!output)
        return false;

    Parts& parts = *m_parts;
    // The preview works with the copy too, so it is released before the copy gets other contents.
    parts.preview.release();
    m_editItem = item;
    parts.copy.load(*item, *output);

    parts.effectPage.load();
    parts.trimPage.load();
    parts.cropPage.load();
    parts.watermarkPage.load();
    showPreviewStopped();
    UpdatePlayPos(0, parts.trimPage.duration());

    QTabWidget* tabs = m_form->tabVideoEdit;
    const bool hasVideo = parts.copy.video() != nullptr;
    // setAudioMode() takes the crop page out of the tabs, so its absence tells the mode.
    const bool isAudioMode = tabs->indexOf(m_form->pageCrop) < 0;
    enableVideoEffect(hasVideo && !isAudioMode);
    tabs->setTabEnabled(CropTab, hasVideo);
    tabs->setTabEnabled(WatermarkTab, hasVideo);
    // Also false for an index that has no tab, so a page that is disabled or was removed leaves
    // the current tab in place.
    if (tabs->isTabEnabled(page))
        tabs->setCurrentIndex(page);

    // Not only when playing starts: the crop boxes work through the source viewer's zone.
    parts.preview.resetViewers();
    setUpViewers();
    if (!hasVideo)
        parts.preview.showAudioPicture(KvResourceMgr::previewAudioPicturePath(), true);
    return true;
}

// Writes to the row of the given index, which need not be the one that Init() loaded.
bool MxVideoEditor::GetEditParams(const QModelIndex& index, bool& applyToAll)
{
    WorkingCopy& copy = m_parts->copy;
    MxVideoModelItem* item = editableItemAt(index);
    if (!item || !copy.m_workingInput.GetMainInput())
        return false;

    // Has to come before the copying below, after which the row no longer shows what was
    // different.
    const MxTrimMediaItem::Settings changed = copy.changedSegmentSettings(*item);
    item->input()->CopyInput(&copy.m_workingInput);
    *item->mxCropHelper() = copy.m_cropSettings;
    WorkingCopy::holdOwnSettings(*item, changed);

    MxWatermarkHelper& watermark = *item->mxWatermarkHelper();
    watermark.copySettingsFrom(copy.m_watermarkSettings);
    watermark.handFileTo(item->input()->watermark);
    // The place is passed on only when the row has ended up with a watermark file.
    if (!item->input()->watermark.file.isEmpty()) {
        copy.storeRelativeWatermarkRect();
        watermark.copyPlaceFrom(copy.m_watermarkSettings);
    }

    applyToAll = m_form->chkApplyToAll->isChecked();
    return true;
}

bool MxVideoEditor::isParamsChanged()
{
    // A row that has been deleted meanwhile counts as unchanged, as there is nothing left to save
    // to.
    if (!m_editItem || !m_editItem->model() || !m_editItem->model()->isItemValid(m_editItem))
        return false;

    const WorkingCopy& copy = m_parts->copy;
    const CIInput& edited = copy.m_workingInput;
    const CIInput stored = writtenInputOf(*m_editItem);
    // Effective lengths are compared, so two trimLength values that come to the same length are no
    // change.
    if (copy.cropDiffersFrom(*m_editItem) || edited.effectV != stored.effectV || edited.effectA != stored.effectA
        || edited.trimStart != stored.trimStart || edited.effectiveLength() != stored.effectiveLength())
        return true;

    // The two text pictures are different files by design, so the mode tells whether the same kind of file is in use.
    const MxWatermarkHelper& editedMark = copy.m_watermarkSettings;
    const MxWatermarkHelper& storedMark = *writtenWatermarkOf(*m_editItem);
    // A switch of mode alone is no change while both sides name the same file, or none.
    return copy.watermarkPlaceDiffersFrom(*m_editItem) || copy.watermarkTextDiffersFrom(storedMark)
           || editedMark.m_enabled != storedMark.m_enabled || editedMark.m_imageFile != storedMark.m_imageFile
           || (editedMark.m_textMode != storedMark.m_textMode && edited.watermark.file != stored.watermark.file);
}

void MxVideoEditor::setAudioMode()
{
    QTabWidget* tabs = m_form->tabVideoEdit;
    // Removing a tab renumbers those behind it, so the order of these two calls matters. The pages
    // are not deleted, and the form's pointers to their controls stay valid.
    tabs->removeTab(WatermarkTab);
    tabs->removeTab(CropTab);
    enableVideoEffect(false);
}

void MxVideoEditor::resetCurrentPage()
{
    switch (m_form->tabVideoEdit->currentIndex()) {
    case EffectTab:
        on_effectReset();
        break;
    case TrimTab:
        on_trimReset();
        break;
    case CropTab:
        on_cropReset();
        break;
    case WatermarkTab:
        on_watermarkReset();
        break;
    }
}

void MxVideoEditor::resetAll()
{
    on_effectReset();
    on_trimReset();
    on_cropReset();
    on_watermarkReset();
}

bool MxVideoEditor::eventFilter(QObject* watched, QEvent* event)
{
    // The first page to take the event ends its way; the base class gets only what neither page
    // wants.
    return m_parts->cropPage.takesEvent(watched, event) || m_parts->watermarkPage.takesEvent(watched, event)
           || QFrame::eventFilter(watched, event);
}

void MxVideoEditor::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_form->retranslateUi(this);
}

void MxVideoEditor::enableVideoEffect(bool enable)
{
    m_parts->effectPage.enableVideoEffect(enable);
}
