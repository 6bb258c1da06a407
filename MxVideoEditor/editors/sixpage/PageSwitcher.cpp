/*
 * Switches between the pages and keeps the tabs, the panels around them and the shared buttons in
 * line with the page shown. The stacked widget itself holds the current page, so no second record
 * of it can go stale. Availability is kept in the enabled state of each page widget, from which
 * isPageEnabled reads it back.
 */
#include "MxVideoEditor/editors/sixpage/PageSwitcher.h"

#include "Framework/KvProductInfo.h"
#include "MxVideoEditor/MxVideoEditDialog.h"
#include "MxVideoEditor/editors/common/FormHelpers.h"
#include "ui_MxVideoEditorEx.h"

#include <algorithm>

PageSwitcher::PageSwitcher(const Ui::MxVideoEditorEx& form)
    : m_form(form)
    , m_pages{{EditPage::Rotate, form.btnRotate, form.pageRotate},
              {EditPage::Stereo3D, form.btn3D, form.page3D},
              {EditPage::Crop, form.btnCrop, form.pageCrop},
              {EditPage::Effect, form.btnEffect, form.pageEffect},
              {EditPage::Watermark, form.btnWatermark, form.pageWatermark},
              {EditPage::Enhance, form.btnEnhance, form.pageEnhance}}
{
    if (!KvProductInfo::isSwitchOn("enableShow3DSettings")) {
        form.btn3D->hide();
        form.labelOutLREyeResolution->hide();
    }
    switchToPage(EditPage::Rotate);
}

void PageSwitcher::switchToPage(int code)
{
    const Page* shown = find(code);
    if (!shown)
        return;

    // Until the end, or the window would grow to hold both the panel and a page that goes without it.
    m_form.frmSourceInfo->hide();
    for (const Page& page : std::as_const(m_pages)) {
        page.tab->setChecked(page.code == code);
        // A stack is as high as its highest page, which would leave no room for the info panel under a lower one.
        page.widget->setSizePolicy(QSizePolicy::Preferred,
                                   page.code == code ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    }
    m_form.stackedWidget->setCurrentWidget(shown->widget);

    // For Enhance, for example, the source viewer, the apply button and the info panel are all
    // hidden and the preview stack shows pageEhPreview.
    const auto isOneOf = [code](auto... codes) { return ((code == codes) || ...); };
    m_form.frmOrgVideoContainer->setVisible(isOneOf(EditPage::Crop, EditPage::Effect, EditPage::Rotate));
    m_form.btnApplyToAll->setVisible(isOneOf(EditPage::Effect, EditPage::Watermark));
    m_form.frmSourceInfo->setHidden(isOneOf(EditPage::Effect, EditPage::Enhance));
    m_form.stkPrevew->setCurrentWidget(code == EditPage::Enhance ? m_form.pageEhPreview : m_form.pagePreview);
    updateButtons();
}

int PageSwitcher::currentPage() const
{
    for (const Page& page : m_pages) {
        if (page.widget == m_form.stackedWidget->currentWidget())
            return page.code;
    }
    return EditPage::None;
}

bool PageSwitcher::isPageEnabled(int code) const
{
    const Page* page = find(code);
    // Asks only up to the stack, so a page still counts as enabled while the stack or the dialog
    // around it is disabled.
    return page && page->widget->isEnabledTo(m_form.stackedWidget);
}

void PageSwitcher::updatePageAvailability(const Availability& available)
{
    for (const Page& page : std::as_const(m_pages)) {
        // With audio alone, only Effect is usable: if Rotate was showing, the search below finds
        // Effect and switches to it.
        const bool usable = page.code == EditPage::Stereo3D
                                ? available.stereo
                                : available.video || (page.code == EditPage::Effect && available.audio);
        enableAll({page.tab, page.widget}, usable);
    }

    const auto first =
        std::find_if(m_pages.cbegin(), m_pages.cend(), [this](const Page& page) { return isPageEnabled(page.code); });
    // If no page is usable the present one stays, and updateButtons disables its buttons.
    if (first != m_pages.cend() && !isPageEnabled(currentPage()))
        switchToPage(first->code);
    // Needed even without a switch, since the page that stayed may just have been enabled or
    // disabled.
    updateButtons();
}

const PageSwitcher::Page* PageSwitcher::find(int code) const
{
    const auto found =
        std::find_if(m_pages.begin(), m_pages.end(), [code](const Page& page) { return page.code == code; });
    return found == m_pages.end() ? nullptr : &*found;
}

void PageSwitcher::updateButtons()
{
    // A current page that is not in the list gives EditPage::None, which find does not know, so
    // both buttons go off.
    enableAll({m_form.btnApplyToAll, m_form.btnRestoreDefaults}, isPageEnabled(currentPage()));
}
