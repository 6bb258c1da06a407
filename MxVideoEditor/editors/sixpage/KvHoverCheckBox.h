#pragma once

#include <QCheckBox>

// A check box that tells when the pointer comes over it.
class KvHoverCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;

signals:
    void boxHovered();

protected:
    void enterEvent(QEnterEvent* event) override
    {
        QCheckBox::enterEvent(event);
        if (isEnabled())
            emit boxHovered();
    }
};
