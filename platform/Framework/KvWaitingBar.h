#pragma once

#include "Framework/FrameworkExport.h"

#include <QProgressBar>

// Shows that work of unknown length goes on.
class MX_FRAMEWORK_EXPORT KvWaitingBar : public QProgressBar
{
    Q_OBJECT

public:
    explicit KvWaitingBar(QWidget* parent = nullptr);
};
