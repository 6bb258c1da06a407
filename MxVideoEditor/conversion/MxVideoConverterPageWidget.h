#pragma once

#include <QWidget>

class MxVideoConverter;

// One page of the conversion manager's stack.
class MxVideoConverterPageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MxVideoConverterPageWidget(QWidget* parent = nullptr);

    MxVideoConverter* converter() const { return m_converter; }

private:
    MxVideoConverter* m_converter;
};
