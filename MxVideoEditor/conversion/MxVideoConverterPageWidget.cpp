/*
 * Builds the page's form and keeps a pointer to its converter widget, a child of the page.
 */
#include "MxVideoEditor/conversion/MxVideoConverterPageWidget.h"

#include "ui_MxVideoConverterPageWidget.h"

MxVideoConverterPageWidget::MxVideoConverterPageWidget(QWidget* parent)
    : QWidget(parent)
{
    Ui::MxVideoConverterPageWidget ui;
    ui.setupUi(this);
    m_converter = ui.MxVideoConveter;
}
