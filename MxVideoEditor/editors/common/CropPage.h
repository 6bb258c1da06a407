#pragma once

#include "MxVideoEditor/editors/common/RectSpins.h"

#include <QObject>

class KvVideoOperationViewer;
class QCheckBox;
class QComboBox;
class WorkingCopy;

// The crop controls of either editor, kept in step with the zone of its source viewer. The viewer has the last word on
// a new rectangle, since it is the one that keeps the ratio.
class CropPage : public QObject
{
    Q_OBJECT

public:
    template <typename Form>
    CropPage(const Form& form, KvVideoOperationViewer* viewer, const QSize& smallestCrop, WorkingCopy& copy)
        : m_spins{form.spinCropLeft, form.spinCropTop, form.spinCropWidth, form.spinCropHeight}
        , m_zoomMode(form.cmbZoomMode)
        , m_keepRatio(form.chkKeepAspectRatio)
        , m_ratioMode(form.cmbAspectRatioMode)
        , m_viewer(viewer)
        , m_smallestCrop(smallestCrop)
        , m_copy(copy)
    {
        setUp();
    }

    void load();
    void reset();

    // What the user did. These do nothing while the page fills its own controls.
    void editRect(RectSpins::Field field, int value);
    void takeZone(const QRect& zone);
    void chooseZoomMode(int entry);
    void keepAspectRatio(bool keep);
    void chooseRatioMode(int entry);

    // Tells the viewer which ratio to keep. Unless leaveZone is set, the crop takes that shape at once.
    void applyAspectRatio(bool leaveZone);
    bool takesEvent(const QObject* watched, const QEvent* event);

signals:
    void changed();

private:
    void setUp();
    void showRect();
    void askViewer(RectSpins::Field field, int value);

    RectSpins m_spins;
    QComboBox* m_zoomMode;
    QCheckBox* m_keepRatio;
    QComboBox* m_ratioMode;
    KvVideoOperationViewer* m_viewer;
    QSize m_smallestCrop;
    WorkingCopy& m_copy;
    bool m_isCropUpdating = false;
};
