/*
 * Turns a progress bar into a busy indicator, which Qt shows when both limits are 0.
 */
#include "Framework/KvWaitingBar.h"

KvWaitingBar::KvWaitingBar(QWidget* parent)
    : QProgressBar(parent)
{
    setRange(0, 0);
    setTextVisible(false);
}
