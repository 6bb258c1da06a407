/*
 * Keeps the Enhance page's boxes, link, description and picture in step with the settings and with
 * the pointer. load() sets the boxes from the stored flags, while describe() changes what the
 * description and picture are about. Both texts are set from code, so retranslate() has to run
 * after a change of language.
 */
#include "MxVideoEditor/editors/sixpage/EnhancePage.h"

#include "FfmpegWrapper/CIEffects.h"
#include "Framework/KvProductInfo.h"
#include "MxVideoEditor/editors/sixpage/FittedPicture.h"
#include "MxVideoEditor/editors/sixpage/MxVideoEditorEx.h"
#include "MxVideoEditor/view/SpecialSkinWidget.h"
#include "ui_MxVideoEditorEx.h"

#include <array>

namespace {

QString learnMoreLink()
{
    const QString configured = KvProductInfo::extendParam("enhanceUrl");
    // The configured address goes into an HTML attribute, so a quote or an ampersand in it must be
    // escaped.
    const QString url = configured.isEmpty() ? "http://127.0.0.1/" : configured.toHtmlEscaped();
    const QString text = MxVideoEditorEx::tr("Learn more...");
    const QColor color = SpecialSkinWidget::instance()->linkFontColor();
    if (!color.isValid())
        return QString("<a href=\"%1\">%2</a>").arg(url, text);
    return QString("<a href=\"%1\" style=\"color:%2\">%3</a>").arg(url, color.name(), text);
}

} // namespace

EnhancePage::EnhancePage(const Ui::MxVideoEditorEx& form)
    : m_form(form)
    , m_picture(new FittedPicture(form.lblEhPicture))
{
    form.label_29->hide();
    retranslate();
}

void EnhancePage::load(const CIEnhance& enhance)
{
    const auto show = [](QCheckBox* box, int flag) {
        // Without the blocker, filling in the stored flags would look like edits by the user.
        const QSignalBlocker blocker(box);
        box->setChecked(flag != 0);
    };
    show(m_form.chkEhQuality, enhance.quality);
    show(m_form.chkEhBrigtness, enhance.brightness);
    show(m_form.chkEhRmNoise, enhance.removeNoise);
    show(m_form.chkEhDeshaking, enhance.deshake);
    m_form.lblEhLearnMore->setText(learnMoreLink());
}

void EnhancePage::describe(Description description)
{
    // Coming back to the box already described costs no new picture.
    if (description == m_hoveredEnhanceIndex)
        return;
    m_hoveredEnhanceIndex = description;
    showDescription();
}

void EnhancePage::retranslate()
{
    m_form.lblEhLearnMore->setText(learnMoreLink());
    showDescription();
}

void EnhancePage::showDescription()
{
    // The order must match the Description enum, whose value is the index here. The deshaking box
    // has no entry, so it must not be described.
    const std::array boxes{m_form.chkEhQuality, m_form.chkEhBrigtness, m_form.chkEhRmNoise};
    m_form.lblEhDes->setText(boxes[m_hoveredEnhanceIndex]->text());
    m_picture->setPicture(SpecialSkinWidget::instance()->videoEnhancePicture(m_hoveredEnhanceIndex));
}
