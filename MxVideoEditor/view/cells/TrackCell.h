#pragma once

#include "MxVideoEditor/view/cells/ItemWidgetCell.h"

class CComboBox;
class QIcon;

// What the audio and the subtitle cell share: a combo box whose entries carry the positions of streams.
class TrackCell : public QObject, public ItemWidgetCell
{
    Q_OBJECT

public:
    void setVideoItem(MxVideoModelItem* item) override;
    QWidget* widget() override;

protected slots:
    virtual void onVideoItemDataChanged(const char* key, int role, const QVariant& value) = 0;
    void updateLanguage(const QString& code);

protected:
    static constexpr int NoStream = -1;

    TrackCell(const QString& boxName, const QIcon* icon);

    virtual void fill() = 0;
    // The entry for no stream comes last, and is left out when it has no text.
    void setEntries(const QStringList& streams, const QString& noStreamText);
    void showStream(int stream);
    int streamAt(int entry) const;
    CComboBox* box() const { return m_box; }

private:
    CComboBox* m_box;
};
