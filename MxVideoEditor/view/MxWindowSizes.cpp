/*
 * Measures the least size of a fixed set of windows and returns the sizes by class name.
 * leastSizes() calls measure() for one window class after another, and each call builds a window,
 * asks KvDialogBase for its size and destroys it again.
 */
#include "MxVideoEditor/MxWindowSizes.h"

#include "Framework/KvDialogBase.h"
#include "MxVideoEditor/MxTrimEditDialog.h"
#include "MxVideoEditor/MxVideoEditDialog.h"
#include "MxVideoEditor/MxVideoEditor.h"
#include "MxVideoEditor/MxVideoItemPropertyDlg.h"
#include "MxVideoEditor/conversion/MxConvertFileOverwriteDlg.h"
#include "MxVideoEditor/conversion/MxDVDOnlyTitleConvertDlg.h"
#include "MxVideoEditor/conversion/MxFileCannotConvertDlg.h"
#include "MxVideoEditor/loading/MxAddDVDProcessingDlg.h"
#include "MxVideoEditor/loading/MxAddFileProcessingDlg.h"
#include "MxVideoEditor/loading/MxAddFileResultDlg.h"
#include "MxVideoEditor/loading/MxDVDParserModeDlg.h"
#include "MxVideoEditor/loading/raichMessageBox.h"

namespace MxWindowSizes {

namespace {

// The class must be constructible without arguments.
template <typename Window>
void measure(QMap<QString, QSize>& sizes)
{
    // Made afresh, since each is laid out at the zoom factor that is in force when it is made.
    Window window;
    // The name comes from Qt's meta-object, so a window class needs its own Q_OBJECT: without it,
    // the size would be filed under the base class's name, and a second one there would replace
    // the first.
    sizes.insert(window.metaObject()->className(), KvDialogBase::leastSize(&window));
}

} // namespace

QMap<QString, QSize> leastSizes()
{
    QMap<QString, QSize> sizes;
    measure<MxVideoEditDialog>(sizes);
    measure<MxTrimEditDialog>(sizes);
    measure<MxVideoEditor>(sizes);
    measure<MxVideoItemPropertyDlg>(sizes);
    measure<MxConvertFileOverwriteDlg>(sizes);
    measure<MxFileCannotConvertDlg>(sizes);
    measure<MxDVDOnlyTitleConvertDlg>(sizes);
    measure<MxAddFileProcessingDlg>(sizes);
    measure<MxAddDVDProcessingDlg>(sizes);
    measure<MxAddFileResultDlg>(sizes);
    measure<MxDVDParserModeDlg>(sizes);
    measure<raichMessageBox>(sizes);
    return sizes;
}

} // namespace MxWindowSizes
