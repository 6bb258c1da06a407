/*
 * Loads a row into the working copy, compares the copy with the row and writes it back.
 * setEditItem() resolves the row to an edit target, fills m_copy from it and refreshes the pages
 * from the copy; applyToItem() goes the other way. Switching to another part of a joined row takes
 * the same load and refresh path. The preview is stopped before the copy is replaced. The model
 * and the rows may vanish while the editor is open, so they are checked again before use.
 */
#include "MxVideoEditor/editors/sixpage/MxVideoEditorEx.h"

#include "Framework/KvMessageBox.h"
#include "Framework/KvProductInfo.h"
#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/editors/common/FormHelpers.h"
#include "MxVideoEditor/editors/sixpage/EditTarget.h"
#include "MxVideoEditor/editors/sixpage/InfoPanel.h"
#include "MxVideoEditor/view/LiteralToolTip.h"
#include "ui_MxVideoEditorEx.h"

namespace {

// The crop page and the preview both get this limit, so they agree on the smallest zone.
constexpr QSize SmallestZone(16, 16);
// Kept outside the class, so the colors are not tied to the life of one editor.
WatermarkChoosers::CustomColors customColors = {};

} // namespace

MxVideoEditorEx::MxVideoEditorEx(QWidget* parent)
    : QFrame(parent)
    , m_form(buildForm<Ui::MxVideoEditorEx>(this))
    , m_pages(*m_form)
    , m_page3D(*m_form)
    , m_cropPage(*m_form, m_form->frmOrgVideoViewer, SmallestZone, m_copy)
    , m_effectPage({{{m_form->sliderBrightness, m_form->spinBrightness},
                     {m_form->sliderContrast, m_form->spinContrast},
                     {m_form->sliderSaturation, m_form->spinSaturation},
                     {m_form->sliderHue, m_form->spinHue},
                     {m_form->outputVolume, m_form->spinOutputVolume}}},
                   m_form->chkDeinterlacing, m_copy)
    , m_watermarkPage(*m_form, m_form->frmOutVideoViewer, {.smallestSide = 1, .keepsRectOfEachMode = true},
                      {this, "MxVideoEditorEx", customColors}, m_copy)
    , m_enhancePage(*m_form)
    , m_playerBar(*m_form)
    , m_preview({m_form->frmOrgVideoViewer, m_form->frmOutVideoViewer, SmallestZone, /*splits3D=*/true},
                {m_form->btnSpeakerOn, m_form->btnSpeakerOff, m_form->previewVolume}, m_form->playSeekingBar, m_copy)
{
    // Stays hidden until refreshFromInput() finds a loaded row that joins several parts.
    m_form->cmbChildItem->hide();
    // These three widgets send their events through eventFilter(), which offers them to the crop
    // and watermark pages.
    m_form->frmOrgVideoViewer->installEventFilter(this);
    m_form->frmOutVideoViewer->installEventFilter(this);
    m_form->edtWatermarkText->installEventFilter(this);

    connectFrame();
    connectPreview();
    connect3DPage();
    connectCropPage();
    connectEffectPage();
    connectWatermarkPage();
    connectRotateAndEnhancePages();
}

MxVideoEditorEx::~MxVideoEditorEx()
{
    // The child widgets are deleted by the QWidget destructor, after the members of this class are
    // gone, so their signals must not reach it any more.
    disconnectChildren(this);
}

bool MxVideoEditorEx::setEditItem(MxVideoModelItem* item)
{
    // Has to come first, while the members still describe the row being left.
    stopPreviewAndRelease();
    m_videoModel = item ? item->model() : nullptr;
    m_editItem = m_videoModel ? item : nullptr;
    // No part is chosen yet, so loadEditTarget() picks the default one if the row joins several.
    m_childIndex = -1;
    // The remembered rectangles belong to the previous row.
    m_watermarkPage.forgetModeRects();

    m_isLoaded = loadEditTarget();
    // Needs the child index that loadEditTarget() has just settled.
    fillChildList();
    // m_isLoaded is true only with a row, so item is not null where it is used here.
    m_page3D.setDepthEditable(m_isLoaded && !item->isAllInput3DSource());
    refreshFromInput();

    MxVideoModelItem* previous = nullptr;
    MxVideoModelItem* next = nullptr;
    if (m_editItem)
        m_videoModel->getPreAndNextPlayItem(item, previous, next);
    m_prevItem = previous;
    m_nextItem = next;
    m_form->btnPre->setEnabled(previous != nullptr);
    m_form->btnNext->setEnabled(next != nullptr);
    return m_isLoaded;
}

MxVideoModelItem* MxVideoEditorEx::editItem() const
{
    return m_editItem;
}

bool MxVideoEditorEx::isModified() const
{
    // The row is resolved afresh, as it may have changed or left the model since it was loaded.
    const std::optional<EditTarget> target =
        isItemListed() ? resolveEditTarget(m_editItem, m_childIndex) : std::nullopt;
    if (!target)
        return false;

    const CIInput& edited = m_copy.m_workingInput;
    const CIInput stored = writtenInputOf(*target->source);
    // A page that is not available cannot make the row count as modified, even if its values
    // differ.
    return (isPageEnabled(EditPage::Stereo3D) && edited.video3D != stored.video3D)
           || (isPageEnabled(EditPage::Crop) && m_copy.cropDiffersFrom(*target->source))
           || (isPageEnabled(EditPage::Rotate) && edited.rotateFlip != stored.rotateFlip)
           || (isPageEnabled(EditPage::Enhance) && edited.enhance != stored.enhance)
           || (isPageEnabled(EditPage::Effect)
               && (edited.effectV != stored.effectV || edited.effectA != stored.effectA))
           || (isPageEnabled(EditPage::Watermark) && m_copy.watermarkDiffersFrom(*target->source));
}

bool MxVideoEditorEx::applyToItem()
{
    // A row removed from the model in the meantime is refused before anything is written.
    if (!isItemListed() || !m_isLoaded)
        return false;

    const bool hasWatermark = m_copy.m_watermarkSettings.m_enabled;
    // Must precede the update below, which passes these watermark settings to the row.
    if (hasWatermark)
        m_copy.storeRelativeWatermarkRect();

    // The control flags are set on a local copy, so a failed update leaves the working input as it
    // was.
    CIInput input = m_copy.m_workingInput;
    input.setControlFlag(InputControl::Output3D, m_form->chk3DEnable->isChecked());
    input.setControlFlag(InputControl::Crop, isPageEnabled(EditPage::Crop));
    input.setControlFlag(InputControl::Effects, isPageEnabled(EditPage::Effect));
    input.setControlFlag(InputControl::Watermark, hasWatermark);

    // Asked before updateInputData() changes the row, and used only if that update succeeds.
    const MxTrimMediaItem::Settings changed = m_copy.changedSegmentSettings(*m_editItem);
    const bool applied = m_editItem->updateInputData(&input, &m_copy.m_cropSettings, &m_copy.m_watermarkSettings);
    if (applied)
        WorkingCopy::holdOwnSettings(*m_editItem, changed);
    updateMainwindow3DInfo();
    return applied;
}

void MxVideoEditorEx::openPage(int code)
{
    // The 3D page opens only if the product parameter is a number other than zero; an absent or
    // unreadable one converts to 0 and the call does nothing. Other codes go straight to the
    // switcher.
    if (code != EditPage::Stereo3D || KvProductInfo::extendParam("enableShow3DSettings").toInt() != 0)
        m_pages.switchToPage(code);
}

bool MxVideoEditorEx::eventFilter(QObject* watched, QEvent* event)
{
    // The crop page is asked first, and the first taker ends the chain.
    return m_cropPage.takesEvent(watched, event) || m_watermarkPage.takesEvent(watched, event)
           || QFrame::eventFilter(watched, event);
}

void MxVideoEditorEx::onPreviewChildItemChanged(int row)
{
    // Choosing the part already shown must not reload it, since that would discard the edits made
    // so far.
    if (!isChildMode() || row == m_childIndex)
        return;

    stopPreviewAndRelease();
    m_childIndex = row;
    // This replaces the whole working input, the 3D values included, which is why they are put
    // back from the page afterwards.
    m_isLoaded = loadEditTarget();
    // The 3D choice is one for the whole row, so it stays.
    m_page3D.store(m_copy.m_workingInput);
    // Runs after the 3D values are stored, because it sets the 3D controls from the working input.
    refreshFromInput();
    emit previewchilditemchanged();
}

void MxVideoEditorEx::onBtnApplyToAllClicked()
{
    using Button = KvMessageBox::Button;
    const int page = currentPageType();
    // Only the Effect and Watermark pages can be applied to all items, and only while they are
    // available.
    if (!m_videoModel || !isPageEnabled(page) || (page != EditPage::Effect && page != EditPage::Watermark))
        return;
    const Button answer =
        KvMessageBox::question(this, tr("Edit"), tr("Are you sure you want to apply the settings to all items?"),
                               Button::Yes | Button::No, Button::Yes, Button::Cancel);
    // The model can be destroyed while the question is open, and the QPointer is then null.
    if (answer != Button::Yes || !m_videoModel)
        return;

    if (page == EditPage::Effect) {
        m_videoModel->applyEffect2All(&m_copy.m_workingInput, false);
    } else {
        // Puts the current rectangle into the watermark settings before they are handed to the
        // model.
        m_copy.storeRelativeWatermarkRect();
        m_videoModel->applyWatermark2All(&m_copy.m_workingInput, &m_copy.m_watermarkSettings);
    }
    emit editSettingChanged();
}

void MxVideoEditorEx::updateMainwindow3DInfo()
{
    // Has the resolution column of the row redrawn, whether or not the update before it succeeded.
    if (m_editItem)
        m_editItem->shouldEmitDataChanged(MxVideoModelItem::mxvideo_column_resolution, Qt::DisplayRole, {});
}

void MxVideoEditorEx::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // Resets the texts to those of the form, so whatever is composed in code has to be set again
    // after it.
    m_form->retranslateUi(this);
    m_page3D.updateToolTips();
    m_enhancePage.retranslate();
    fillInfoPanel();
}

bool MxVideoEditorEx::isItemListed() const
{
    return m_videoModel && m_videoModel->isItemValid(m_editItem);
}

bool MxVideoEditorEx::loadEditTarget()
{
    // On failure the child index and the working copy keep their old contents, so m_isLoaded must
    // be checked before the copy is relied on.
    const std::optional<EditTarget> target = m_editItem ? resolveEditTarget(m_editItem, m_childIndex) : std::nullopt;
    if (!target)
        return false;
    m_childIndex = target->childIndex;
    m_copy.load(*target->source, *target->output);
    return true;
}

void MxVideoEditorEx::fillChildList()
{
    QComboBox* list = m_form->cmbChildItem;
    // Clearing and filling the list moves its current index, which would otherwise be taken for a
    // choice by the user.
    const QSignalBlocker blocker(list);
    list->clear();
    if (!isChildMode())
        return;

    // A row that lists several outputs has them as its last child.
    for (int row = 0; row < m_editItem->itemCount() && m_editItem->item(row)->input(); ++row) {
        const QString name = m_editItem->item(row)->name();
        list->addItem(name);
        list->setItemData(row, literalToolTip(name), Qt::ToolTipRole);
    }
    // Rows are added from 0 without gaps, so a list row equals the child's row in the item.
    list->setCurrentIndex(m_childIndex);
}

void MxVideoEditorEx::refreshFromInput()
{
    // Keeps its default values when nothing is loaded, and the pages are then left as they were.
    PageSwitcher::Availability available;
    if (m_isLoaded) {
        available = {.stereo = m_videoModel->is3DEditCanPerformed(m_editItem),
                     .video = m_videoModel->isVideoEditCanPerformed(m_editItem),
                     .audio = m_videoModel->isAudioEditCanPerformed(m_editItem)};

        const CIInput& input = m_copy.m_workingInput;
        m_page3D.load3DControls(input.video3D.outputType, input.video3D.depth, input.video3D.swapLeftRight != 0);
        m_cropPage.load();
        m_effectPage.load();
        m_watermarkPage.load();
        m_enhancePage.load(input.enhance);
    }

    // Comes after the pages are loaded and runs without a row too, so that availability follows
    // the new state.
    m_pages.updatePageAvailability(available);
    m_form->cmbChildItem->setVisible(m_isLoaded && isChildMode());
    m_playerBar.load(m_isLoaded ? &m_copy.m_workingInput : nullptr);
    fillInfoPanel();
    refreshViewers();
}

void MxVideoEditorEx::fillInfoPanel()
{
    // A row that joins several parts has no single source to describe, so the source lines show
    // dashes.
    InfoPanel::fillSourceInfo(*m_form, m_isLoaded && !isChildMode() ? &m_copy.m_workingInput : nullptr);
    // The working input may be stale when nothing is loaded, but the null output then turns every
    // line into a dash.
    InfoPanel::fillOutputInfo(*m_form, m_copy.m_workingInput, m_isLoaded ? &m_copy.m_outputRecord : nullptr);
}

void MxVideoEditorEx::requestSelection(const MxVideoModelItem* item)
{
    // The neighbours were looked up when the row was loaded and may have left the model since.
    if (m_videoModel && m_videoModel->isItemValid(item))
        emit currentSelectChange(m_videoModel->itemIndex(item, 0));
}
