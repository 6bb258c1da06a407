#pragma once

#include <QList>

class QAbstractButton;
class QWidget;

namespace Ui {
class MxVideoEditorEx;
}

// The tab bar of the six-page editor: which page shows, which ones can be used, and what goes with each. Pages are
// named by their EditPage codes.
class PageSwitcher
{
public:
    struct Availability
    {
        bool stereo = false;
        bool video = false;
        bool audio = false;
    };

    explicit PageSwitcher(const Ui::MxVideoEditorEx& form);

    // Ignores a code that names no page.
    void switchToPage(int code);
    int currentPage() const;
    bool isPageEnabled(int code) const;
    // Also leaves a page that is no longer available, if there is another.
    void updatePageAvailability(const Availability& available);

private:
    struct Page
    {
        int code;
        QAbstractButton* tab;
        QWidget* widget;
    };

    const Page* find(int code) const;
    void updateButtons();

    const Ui::MxVideoEditorEx& m_form;
    QList<Page> m_pages; // In the order in which an available one is looked for.
};
