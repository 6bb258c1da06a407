/*
 * Passes a crop rectangle between four spin boxes, the focus zone of the source viewer and the
 * working copy. A typed value goes to the viewer first, and the rectangle that the viewer then
 * holds is what gets stored, while a zone that comes from the viewer is stored as it is.
 * m_isCropUpdating is up while the controls are filled, so that their signals do not return as
 * edits. The working copy holds the new values before changed() is emitted.
 */
#include "MxVideoEditor/editors/common/CropPage.h"

#include "CommonCtrls/KvVideoOperationViewer.h"
#include "MxVideoEditor/editors/common/FormHelpers.h"
#include "MxVideoEditor/editors/common/WorkingCopy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScopedValueRollback>
#include <QSpinBox>

#include <algorithm>
#include <array>

void CropPage::setUp()
{
    // Values are paired with the entries of the form by index, so both lists here must follow the
    // order of the entries.
    setChoiceValues(m_zoomMode, {ZoomMode::Letterbox, ZoomMode::Medium, ZoomMode::PanAndScan, ZoomMode::Full});
    setChoiceValues(m_ratioMode, {MxCropHelper::Original, MxCropHelper::CropArea, MxCropHelper::Ratio16To9,
                                  MxCropHelper::Ratio4To3});

    // A size that the ratio does not allow stays in its box while it may be the beginning of a longer number.
    for (QSpinBox* spin : {m_spins.width, m_spins.height})
        connect(spin, &QSpinBox::editingFinished, this, &CropPage::showRect);
}

void CropPage::load()
{
    const QScopedValueRollback guard(m_isCropUpdating, true);
    const MxCropHelper& settings = m_copy.m_cropSettings;
    m_keepRatio->setChecked(settings.m_keepAspectRatio);
    m_ratioMode->setEnabled(settings.m_keepAspectRatio);
    selectChoice(m_ratioMode, settings.m_aspectRatioMode);
    selectChoice(m_zoomMode, m_copy.m_workingInput.crop.zoomMode);

    if (const AVVideoInfo* video = m_copy.video()) {
        // A video smaller than the smallest crop lowers that minimum to its own size. With a
        // smallest crop of 64 by 64, a video of 1920 by 1080 lets left run to 1856 and top to
        // 1016.
        const QSize smallest = m_smallestCrop.boundedTo(video->size());
        m_spins.setRanges(video->size() - smallest, smallest, video->size());
    }
    // Comes after setRanges(), since a spin box forces a value into the range it has at that
    // moment.
    showRect();
    m_viewer->setFocusRect(m_copy.m_workingInput.crop.rect());
}

void CropPage::reset()
{
    const AVVideoInfo* video = m_copy.video();
    m_copy.m_workingInput.crop = {};
    m_copy.m_workingInput.crop.setRect({QPoint(), video ? video->size() : m_smallestCrop});
    m_copy.m_cropSettings = {};
    load();
    // Runs after load() has given the viewer the full frame, and with leaveZone set, so that the
    // ratio does not reshape it at once.
    applyAspectRatio(true);
    emit changed();
}

void CropPage::editRect(RectSpins::Field field, int value)
{
    const QRect before = m_copy.m_workingInput.crop.rect();
    if (m_isCropUpdating || !m_copy.video() || value == RectSpins::valueOf(before, field))
        return;

    // Only the upper side is capped here. A value that is too small goes to the viewer, which may
    // answer with a larger one.
    const int limit = RectSpins::limitOf(before, field, m_copy.video()->size());
    askViewer(field, std::min(value, limit));
    const QRect after = m_viewer->focusRect();
    // The field did not move, yet the viewer may have changed other sides on the way. The old
    // rectangle goes back into viewer and boxes, and nothing is stored or emitted.
    if (RectSpins::valueOf(after, field) == RectSpins::valueOf(before, field)) {
        m_viewer->setFocusRect(before);
        showRect();
        return;
    }

    m_copy.m_workingInput.crop.setRect(after);
    {
        const QScopedValueRollback guard(m_isCropUpdating, true);
        // If 100 is typed and the viewer answers 114, the crop stores 114 but the box keeps 100,
        // so that typing can go on. editingFinished then lets showRect() put 114 there.
        const bool wasRaised = value < RectSpins::valueOf(after, field);
        m_spins.show(wasRaised ? RectSpins::withValue(after, field, value) : after);
    }
    emit changed();
}

void CropPage::takeZone(const QRect& zone)
{
    if (m_isCropUpdating)
        return;
    m_copy.m_workingInput.crop.setRect(zone);
    showRect();
    emit changed();
}

void CropPage::chooseZoomMode(int entry)
{
    int& zoomMode = m_copy.m_workingInput.crop.zoomMode;
    if (m_isCropUpdating || zoomMode == choiceAt(m_zoomMode, entry))
        return;
    zoomMode = choiceAt(m_zoomMode, entry);
    emit changed();
}

void CropPage::keepAspectRatio(bool keep)
{
    if (m_isCropUpdating || keep == m_copy.m_cropSettings.m_keepAspectRatio)
        return;
    m_copy.m_cropSettings.m_keepAspectRatio = keep;
    m_ratioMode->setEnabled(keep);
    // The setting has to be stored before this call, which reads it from the working copy.
    applyAspectRatio(false);
    emit changed();
}

void CropPage::chooseRatioMode(int entry)
{
    int& mode = m_copy.m_cropSettings.m_aspectRatioMode;
    if (m_isCropUpdating || mode == choiceAt(m_ratioMode, entry))
        return;
    mode = choiceAt(m_ratioMode, entry);
    applyAspectRatio(false);
    emit changed();
}

void CropPage::applyAspectRatio(bool leaveZone)
{
    const AVVideoInfo* video = m_copy.video();
    if (!video)
        return;

    // The viewer is called with keep false as well, so that it learns that the ratio no longer
    // counts. CropArea passes the size the crop has at this moment, such as 800 and 600.
    const bool keep = m_copy.m_cropSettings.m_keepAspectRatio;
    const CICropAndZoom& crop = m_copy.m_workingInput.crop;
    switch (m_copy.m_cropSettings.m_aspectRatioMode) {
    case MxCropHelper::Original:
        m_viewer->setFocusZoneKeepAspectRatioByLogic(keep, video->width, video->height, leaveZone);
        break;
    case MxCropHelper::CropArea:
        m_viewer->setFocusZoneKeepAspectRatioByLogic(keep, crop.width, crop.height, leaveZone);
        break;
    case MxCropHelper::Ratio16To9:
        m_viewer->setFocusZoneKeepAspectRatioByView(keep, 16, 9, leaveZone);
        break;
    case MxCropHelper::Ratio4To3:
        m_viewer->setFocusZoneKeepAspectRatioByView(keep, 4, 3, leaveZone);
        break;
    }
}

bool CropPage::takesEvent(const QObject* watched, const QEvent* event)
{
    return watched == m_viewer && nudgeByKey(event, m_spins.left, m_spins.top);
}

void CropPage::showRect()
{
    // Inside load() this guard restores true, not false, so the outer one stays in force until
    // load() ends.
    const QScopedValueRollback guard(m_isCropUpdating, true);
    m_spins.show(m_copy.m_workingInput.crop.rect());
}

void CropPage::askViewer(RectSpins::Field field, int value)
{
    using Viewer = KvVideoOperationViewer;
    // Indexed by field, so the order must be that of RectSpins::Field. The result is not returned:
    // editRect() reads it from focusRect() afterwards.
    constexpr std::array requests{&Viewer::onFocusLeftChanged, &Viewer::onFocusTopChanged, &Viewer::onFocusWidthChanged,
                                  &Viewer::onFocusHeightChanged};
    (m_viewer->*requests[field])(value);
}
