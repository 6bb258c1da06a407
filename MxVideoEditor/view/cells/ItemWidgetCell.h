#pragma once

#include "MxVideoEditor/MxVideoModelItem.h"

#include <QModelIndex>
#include <QPointer>

#include <initializer_list>

class MxProfileItem;
class MxVideoView;

// The keys by which ItemWidgetFactory makes cells.
namespace CellKey {
constexpr const char* Thumbnail = "thumbnail";
constexpr const char* CheckBox = "checkbox";
constexpr const char* ForcedSubtitle = "forceSubtitleCheckBox";
constexpr const char* Info = "ioinfo";
constexpr const char* InfoNoProfile = "ioinfo_noprofile";
constexpr const char* AudioTrack = "audioTrack";
constexpr const char* Subtitle = "subtitle";
constexpr const char* Profile = "profile";
constexpr const char* Operation = "operation";
constexpr const char* Name = "describle";
constexpr const char* SourceType = "videoSourceType";
constexpr const char* TargetType = "videoTargetType";
constexpr const char* Arrow = "videoArrow";
constexpr const char* Download = "downloadinfo";
} // namespace CellKey

// One piece of a row widget. A cell either is its widget or is a QObject child of it, so the row owns its cells.
class ItemWidgetCell
{
public:
    virtual ~ItemWidgetCell() = default;

    virtual QString key() const = 0;
    // Called once.
    virtual void setVideoItem(MxVideoModelItem* item) { m_item = item; }
    virtual QWidget* widget() = 0;
    // Whether the widget wants to filter the events of the row's outer frame.
    virtual bool filtersRowEvents() const { return false; }

protected:
    // Row widgets are deleted later than their items, so each of these may be null or invalid at any time.
    MxVideoModelItem* item() const { return m_item; }
    MxVideoModel* itemModel() const;
    MxVideoView* itemView() const;
    QModelIndex itemIndex() const;

    bool isRowHovered() const;
    bool sourceHasVideo() const;
    // Passes the row to one of the view's triggerItem functions.
    void askView(void (MxVideoView::*request)(const QModelIndex&)) const;

    // Lets a style sheet tell the levels apart: "name" becomes "name_1" on level 2, and so on.
    void suffixByLevel(std::initializer_list<QObject*> objects) const;
    void letViewFilter(QWidget* control) const;

private:
    QPointer<MxVideoModelItem> m_item;
};

// The tree level of a row; 1 for a row that no view shows.
int levelOf(const MxVideoModelItem* item);
// The output profile that a row's profile index names, or null.
MxProfileItem* usableProfileOf(const MxVideoModelItem* item);
