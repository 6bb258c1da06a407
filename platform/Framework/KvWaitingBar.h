#pragma once

#include <QProgressBar>

// Shows that work of unknown length goes on.
class KvWaitingBar : public QProgressBar
{
    Q_OBJECT

public:
    explicit KvWaitingBar(QWidget* parent = nullptr);
};
