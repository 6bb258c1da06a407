#pragma once

#include "Framework/FrameworkExport.h"

#include <QFontDialog>

// Qt's own font chooser rather than the desktop's, so that it wears the skin.
class MX_FRAMEWORK_EXPORT KvFontDialog : public QFontDialog
{
    Q_OBJECT

public:
    explicit KvFontDialog(QWidget* parent = nullptr);
};
