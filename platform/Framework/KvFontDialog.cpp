/*
 * Has Qt draw the font chooser itself on every platform.
 */
#include "Framework/KvFontDialog.h"

KvFontDialog::KvFontDialog(QWidget* parent)
    : QFontDialog(parent)
{
    setOption(DontUseNativeDialog);
}
