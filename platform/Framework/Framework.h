#pragma once

#include "Framework/FrameworkExport.h"

class KvFontDialog;
class QWidget;

namespace Framework {

// The one font dialog of the process. It lives as long as the application.
MX_FRAMEWORK_EXPORT KvFontDialog* getFontDialog();

// Keeps the style from drawing a light shadow behind the disabled texts inside the widget.
MX_FRAMEWORK_EXPORT void customStyleNoEtchWin8(QWidget* widget);

} // namespace Framework
