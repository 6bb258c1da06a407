#pragma once

class KvFontDialog;
class QWidget;

namespace Framework {

// The one font dialog of the process. It lives as long as the application.
KvFontDialog* getFontDialog();

// Keeps the style from drawing a light shadow behind the disabled texts inside the widget.
void customStyleNoEtchWin8(QWidget* widget);

} // namespace Framework
