#pragma once

#include <QTimeEdit>

// A time editor whose steps carry over: one second up from 00:00:59 is 00:01:00.
class KvAutoTimeEidt : public QTimeEdit
{
    Q_OBJECT

public:
    explicit KvAutoTimeEidt(QWidget* parent = nullptr);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
};
