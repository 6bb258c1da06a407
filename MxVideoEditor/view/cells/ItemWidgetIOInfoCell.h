#pragma once

#include "MxVideoEditor/view/cells/ItemWidgetCell.h"

#include <QFrame>

class CAutoScaleTextLabel;
class ItemWidgetLabelCell;
class QLabel;
class QLineEdit;
class QToolButton;

// The name, size and length of a row's source beside those of its output, whose name can be edited in place.
class ItemWidgetIOInfoCell : public QFrame, public ItemWidgetCell
{
    Q_OBJECT

public:
    // A row without a profile has no output of its own, of which only the length is shown.
    enum Mode { WithProfile, NoProfile };

    explicit ItemWidgetIOInfoCell(Mode mode = WithProfile);

    QString key() const override { return m_mode == WithProfile ? CellKey::Info : CellKey::InfoNoProfile; }
    void setVideoItem(MxVideoModelItem* item) override;
    QWidget* widget() override { return this; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void onVideoItemDataChanged(const char* key, int role, const QVariant& value);
    void onEditBtnClicked();
    void onEditFinished();
    void updateLanguage(const QString& code);

private:
    void arrange();
    QString text(const char* key, int role = Qt::DisplayRole) const;
    void showOutput();

    Mode m_mode;
    CAutoScaleTextLabel* m_sourceName;
    QLabel* m_sourceResolution;
    QLabel* m_sourceLength;
    CAutoScaleTextLabel* m_outputName;
    QLabel* m_outputResolution;
    QLabel* m_outputLength;
    QLineEdit* m_nameEditor;
    QToolButton* m_editButton;
    ItemWidgetLabelCell* m_sourceType;
    ItemWidgetLabelCell* m_targetType;
    ItemWidgetLabelCell* m_arrow;
    QFrame* m_sourceFrame = nullptr;
    QFrame* m_outputFrame = nullptr;
    bool m_editing = false;
};
