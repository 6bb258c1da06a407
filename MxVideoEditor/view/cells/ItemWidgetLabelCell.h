#pragma once

#include "MxVideoEditor/view/cells/ItemWidgetCell.h"

#include <QLabel>

// The name of a row, the badge that tells 2D, 3D and audio apart for its source or its target, or the arrow between.
class ItemWidgetLabelCell : public QLabel, public ItemWidgetCell
{
    Q_OBJECT

public:
    enum Mode { Name, SourceType, TargetType, Arrow };

    explicit ItemWidgetLabelCell(Mode mode = Name);

    QString key() const override;
    void setVideoItem(MxVideoModelItem* item) override;
    QWidget* widget() override { return this; }

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void onVideoItemDataChanged(const char* key, int role, const QVariant& value);

private:
    QImage arrowPicture() const;
    QImage typePicture() const;
    void showTypePicture();

    Mode m_mode;
    int m_level = 1;
    bool m_nameFitted = false;
    bool m_showPictures;
};
