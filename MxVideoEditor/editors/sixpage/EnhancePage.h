#pragma once

struct CIEnhance;
class FittedPicture;

namespace Ui {
class MxVideoEditorEx;
}

// The Enhance page of the six-page editor, and the before-and-after picture that stands in for the preview beside it.
class EnhancePage
{
public:
    // In the order of the skin's pictures.
    enum Description { Quality, Brightness, NoiseRemoval };

    explicit EnhancePage(const Ui::MxVideoEditorEx& form);

    // The boxes emit nothing.
    void load(const CIEnhance& enhance);
    void describe(Description description);
    void retranslate();

private:
    void showDescription();

    const Ui::MxVideoEditorEx& m_form;
    FittedPicture* m_picture;
    Description m_hoveredEnhanceIndex = Quality;
};
