#pragma once

#include <QComboBox>

// A combo box for a row of a list: it has one width whatever its entries, so that the rows line up, its popup fits the
// longest entry, and it leaves the wheel to the list.
class CComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CComboBox(QWidget* parent = nullptr);

    // Drawn beside whichever entry is current. The icon is not copied and must outlive the box.
    void setOverrideIcon(const QIcon* icon) { m_overrideIcon = icon; }

    void showPopup() override;

protected:
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    const QIcon* m_overrideIcon = nullptr;
};
