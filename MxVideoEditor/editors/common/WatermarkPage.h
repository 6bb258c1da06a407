#pragma once

#include "MxVideoEditor/editors/common/RectSpins.h"
#include "MxVideoEditor/editors/common/WatermarkChoosers.h"

#include <QObject>

#include <optional>

class KvVideoOperationViewer;
class QAbstractButton;
class QLineEdit;
class WorkingCopy;

// The watermark controls of either editor, kept in step with the zone of its output viewer.
class WatermarkPage : public QObject
{
    Q_OBJECT

public:
    // Where the two editors differ.
    struct Rules
    {
        int smallestSide = 0;
        bool keepsRectOfEachMode = false; // Going back to the text, or to the picture, puts it where it was.
        bool refitsOnSameChoice = false;  // Choosing the same font or picture again restores its natural size.
    };

    template <typename Form>
    WatermarkPage(const Form& form, KvVideoOperationViewer* viewer, const Rules& rules,
                  const WatermarkChoosers& choosers, WorkingCopy& copy)
        : m_enable(form.chkWatermarkEnable)
        , m_textMode(form.radioWatermarkText)
        , m_text(form.edtWatermarkText)
        , m_fontButton(form.btnWatermarkTextFont)
        , m_colorButton(form.btnWatermarkTextColor)
        , m_pictureMode(form.radioWatermarkPic)
        , m_picture(form.edtWatermarkPic)
        , m_pictureButton(form.btnWatermarkPicSel)
        , m_spins{form.spinWatermarkLeft, form.spinWatermarkTop, form.spinWatermarkWidth, form.spinWatermarkHeight}
        , m_transparency(form.spinWatermarkTransparent)
        , m_viewer(viewer)
        , m_rules(rules)
        , m_choosers(choosers)
        , m_copy(copy)
    {
        updateWatermarkControls();
    }

    void load();
    void reset();
    void forgetModeRects();

    // What the user did. These do nothing while the page fills its own controls.
    void enable(bool enabled);
    void switchMode(bool textMode);
    void editText(const QString& text);
    void chooseFont();
    void chooseColor();
    void choosePicture();
    void editRect(RectSpins::Field field, int value);
    void editTransparency(int percent);
    void takeZone(const QRect& zone);

    bool takesEvent(const QObject* watched, const QEvent* event);

signals:
    void changed();

private:
    void updateWatermarkControls();
    void renderTextWatermark();
    void fitWatermarkPicture();
    void setRect(const QRect& rect);
    void commit();

    QAbstractButton* m_enable;
    QAbstractButton* m_textMode;
    QLineEdit* m_text;
    QAbstractButton* m_fontButton;
    QAbstractButton* m_colorButton;
    QAbstractButton* m_pictureMode;
    QLineEdit* m_picture;
    QAbstractButton* m_pictureButton;
    RectSpins m_spins;
    QSpinBox* m_transparency;
    KvVideoOperationViewer* m_viewer;

    Rules m_rules;
    WatermarkChoosers m_choosers;
    WorkingCopy& m_copy;
    std::optional<QRect> m_textModeRect;
    std::optional<QRect> m_pictureModeRect;
    bool m_isWatermarkUpdating = false;
};
