#pragma once

#include "MxVideoEditor/MxExport.h"

#include <QMap>
#include <QSize>
#include <QString>

// The windows that the library opens: its editors and its dialogs of adding and converting. Each opens no larger than
// the free area of its screen, and its layouts give way down to its least size, which grows with the zoom factor. A
// host that lets its user choose the zoom takes one at which each of these fits the screen, as its own windows do:
//
//     KvResourceMgr::setZoomDPI(zoom);
//     for (const QSize& least : MxWindowSizes::leastSizes())
//         fits = fits && least.width() <= screen.width() && least.height() <= screen.height();
//
// The classic editor is a widget that the host places in a window of its own, with its own buttons.
namespace MxWindowSizes {

// By class name, at the zoom factor in force and in the application's style sheet.
MX_EXPORT QMap<QString, QSize> leastSizes();

} // namespace MxWindowSizes
