#pragma once

#include <QFontDialog>

// Qt's own font chooser rather than the desktop's, so that it wears the skin.
class KvFontDialog : public QFontDialog
{
    Q_OBJECT

public:
    explicit KvFontDialog(QWidget* parent = nullptr);
};
