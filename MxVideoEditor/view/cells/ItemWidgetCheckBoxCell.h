#pragma once

#include "MxVideoEditor/view/cells/ItemWidgetCell.h"

class QCheckBox;

// A row's own check box, or its "Forced Subtitles" box.
class ItemWidgetCheckBoxCell : public QObject, public ItemWidgetCell
{
    Q_OBJECT

public:
    enum Mode { Item, ForcedSubtitle };

    explicit ItemWidgetCheckBoxCell(Mode mode = Item);

    QString key() const override { return m_mode == Item ? CellKey::CheckBox : CellKey::ForcedSubtitle; }
    void setVideoItem(MxVideoModelItem* item) override;
    QWidget* widget() override;

private slots:
    void onVideoItemDataChanged(const char* key, int role, const QVariant& value);
    void onCheckStateChanged(int state);
    // The view aligns a row's expand indicator with its check box.
    void onGetTop(int& top);
    void updateLanguage(const QString& code = {});

private:
    void showCheckState();

    QCheckBox* m_box;
    Mode m_mode;
    bool m_updating = false; // While the box copies the item's state.
};
