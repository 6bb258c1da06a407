/*
 * Builds the main window around one MediaList: the preview beside or below it, the profile and
 * conversion controls at the bottom, and the menus and tool bar filled from objects that each
 * serve one feature. Those objects work on the shared list and expose their actions, which are
 * only placed here. Sizes are taken from KvResourceMgr while a window is built, so it keeps the
 * zoom of that moment. applyZoomThatFits must therefore run before the window that is to be shown
 * is made.
 */
#include "host/HostWindow.h"

#include "Framework/KvDialogBase.h"
#include "Framework/KvProductInfo.h"
#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/MxVideoView.h"
#include "MxVideoEditor/MxWindowSizes.h"
#include "host/Actions.h"
#include "host/ClassicEditorDialog.h"
#include "host/ConversionBar.h"
#include "host/DiscActions.h"
#include "host/EditActions.h"
#include "host/JobDialog.h"
#include "host/ListActions.h"
#include "host/MediaList.h"
#include "host/PreviewPanel.h"
#include "host/ProfileChooser.h"
#include "host/Skin.h"
#include "host/TrimActions.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>

#include <algorithm>
#include <cmath>

namespace {

// A function and not a constant, because the zoom changes between the guesses of
// applyZoomThatFits.
int sidePanelWidth()
{
    return KvResourceMgr::zoomed(400);
}

// At the zoom factor in force: what the window needs, and each window that it or the library opens, all in one.
QSize leastSizeOfEveryWindow(const QSize& available)
{
    // A real window is built but not shown. Polishing applies the skin to it, which its least size
    // depends on.
    HostWindow window(available);
    window.ensurePolished();
    QSize least = window.minimumSizeHint();
    // Declared after the window so that both dialogs are destroyed before it. The other way round,
    // the window would delete them as its children although they are on the stack.
    ClassicEditorDialog editor(window.list()->model(), &window);
    JobDialog job(window.list()->model(), 1, &window);
    for (QWidget* dialog : std::initializer_list<QWidget*>{&editor, &job})
        least = least.expandedTo(KvDialogBase::leastSize(dialog));
    // Width and height grow separately: 900 x 600 and 700 x 650 give 900 x 650, which may be the
    // size of no single window.
    for (const QSize& size : MxWindowSizes::leastSizes())
        least = least.expandedTo(size);
    return least;
}

} // namespace

HostWindow::HostWindow(const QSize& screen)
    : m_list(new MediaList)
    , m_conversion(new ConversionBar(m_list))
{
    setWindowTitle(KvProductInfo::productName());
    // The parameter hides QWidget::screen(), hence the explicit this.
    const QSize available = screen.isEmpty() ? this->screen()->availableSize() : screen;
    // No larger than the screen, where the window manager would push the buttons out of sight.
    resize(KvResourceMgr::zoomed(QSize(1280, 760)).boundedTo(available));

    // The list is as wide as a DVD chapter's track line needs. Where the preview does not fit beside it, as on a
    // screen 1024 wide, it goes below.
    m_list->ensurePolished();
    // At zoom 1, a list that needs 700 makes 1100 with the panel: too wide for 1024, but not for
    // 1280.
    const bool beside = m_list->minimumSizeHint().width() + sidePanelWidth() <= available.width();
    setCentralWidget(new QWidget);
    auto* layout = new QGridLayout(centralWidget());
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(m_list, 0, 0);
    layout->addWidget(makeSidePanel(beside), beside ? 0 : 1, beside ? 1 : 0);
    // The bar stays in row 2 and spans both columns in either arrangement. With the preview beside
    // the list, row 1 is empty and takes no height.
    layout->addWidget(makeBottomBar(), 2, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(0, 1);

    placeActions();
}

double HostWindow::applyZoomThatFits(double wanted, const QSize& available)
{
    // Texts and pictures do not grow quite in proportion, so each guess is measured. The zoom goes in twentieths.
    double zoom = std::max(1.0, wanted);
    for (;;) {
        // The zoom and the skin must be in force before anything is measured. On return they are
        // those of the answered zoom.
        KvResourceMgr::setZoomDPI(zoom);
        Skin::apply();
        const QSize least = leastSizeOfEveryWindow(available);
        // Nothing smaller than 1 is taken, so the window is laid out to fit the smallest screen there.
        if (zoom <= 1 || (least.width() <= available.width() && least.height() <= available.height()))
            return zoom;
        // The tighter direction decides. At zoom 1.5 with 1280 x 720 available and 1500 x 1000
        // needed, the ratios are 0.85 and 0.72, so the guess is 1.08.
        const double guess =
            zoom * std::min(double(available.width()) / least.width(), double(available.height()) / least.height());
        // Rounded down to a twentieth, so 1.08 becomes 1.05. The second bound makes each round
        // lower than the last even if rounding would not, so the loop ends at 1 at the latest.
        zoom = std::max(1.0, std::min(std::floor(guess * 20), std::ceil(zoom * 20) - 1) / 20);
    }
}

QWidget* HostWindow::makeSidePanel(bool beside)
{
    auto* panel = new QFrame;
    panel->setObjectName(beside ? "sidePanel" : "lowerPanel");
    auto* preview = new PreviewPanel(m_list);
    (beside ? static_cast<QWidget*>(panel) : preview)->setFixedWidth(sidePanelWidth());
    QBoxLayout* layout = beside ? static_cast<QBoxLayout*>(new QVBoxLayout(panel)) : new QHBoxLayout(panel);
    layout->setContentsMargins({});
    layout->addWidget(preview);
    // The stretch takes the spare room, which keeps the preview at the top of the side panel or at
    // the left of the lower one.
    layout->addStretch();
    return panel;
}

QWidget* HostWindow::makeBottomBar()
{
    auto* bar = new QFrame;
    bar->setObjectName("bottomBar");
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins({});
    layout->addWidget(new QLabel(tr("Profile")));
    layout->addWidget(new ProfileChooser(m_list));
    // Made without a parent in the constructor; the layout now hands it to the bar.
    layout->addWidget(m_conversion, 1);
    return bar;
}

void HostWindow::placeActions()
{
    // These objects are not stored. DiscActions and EditActions make themselves children of the
    // list, which keeps them alive.
    const auto* rows = new ListActions(m_list);
    const auto* discs = new DiscActions(m_list);
    const auto* editing = new EditActions(m_list);
    const auto* trimming = new TrimActions(m_list);
    QAction* quit = makeAction(this, "quit", tr("Quit"), {}, Qt::CTRL | Qt::Key_Q);
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* fileMenu = menuBar()->addMenu(tr("&File"));
    fileMenu->addActions({rows->addFiles, rows->addFolder});
    fileMenu->addSeparator();
    fileMenu->addActions({discs->loadDVD, discs->loadIfoFiles, discs->loadBluray});
    fileMenu->addSeparator();
    fileMenu->addActions({discs->showPlaylists, discs->showStreamFiles});
    fileMenu->addSeparator();
    fileMenu->addAction(m_conversion->convert);
    fileMenu->addSeparator();
    fileMenu->addAction(quit);

    QMenu* editMenu = menuBar()->addMenu(tr("&Edit"));
    editMenu->addActions({editing->edit, editing->editClassic, trimming->trim, trimming->properties});
    editMenu->addSeparator();
    editMenu->addActions({rows->moveUp, rows->moveDown});
    editMenu->addSeparator();
    editMenu->addActions({rows->remove, rows->clear});
    // The Edit menu doubles as the context menu of the list. The point is relative to the viewport
    // and not to the view, so it is mapped from there.
    connect(m_list->view(), &QWidget::customContextMenuRequested, editMenu,
            [this, editMenu](const QPoint& point) { editMenu->popup(m_list->view()->viewport()->mapToGlobal(point)); });

    QToolBar* toolBar = addToolBar(tr("Tools"));
    toolBar->setObjectName("toolBar");
    toolBar->setMovable(false);
    toolBar->setContentsMargins(QMargins(5, 2, 5, 6) * KvResourceMgr::getZoomDPI());
    // Takes the tool bar out of the window's own context menu, where the user could hide it.
    toolBar->toggleViewAction()->setVisible(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->addActions({rows->addFiles, rows->addFolder, discs->loadDVD, discs->loadBluray});
    // The button exists only once its action has been added.
    toolBar->widgetForAction(rows->addFiles)->setObjectName("btnAddFiles");
    toolBar->addSeparator();
    toolBar->addActions({editing->edit, trimming->trim, trimming->properties});
    toolBar->addSeparator();
    toolBar->addActions({rows->remove, rows->clear});
}
