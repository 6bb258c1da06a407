/*
 * Turns a model item into a finished row widget. generateWidget() picks an arrangement by item
 * type; RowBuilder then makes the cells through createCell(), binds each to the item and nests
 * them in blocks, and row() lays these out in the frame that is returned. The frame is made
 * together with the builder, so a builder serves exactly one arrangement.
 */
#include "MxVideoEditor/view/ItemWidgetFactory.h"

#include "MxVideoEditor/MxVideoModelItem.h"
#include "MxVideoEditor/view/RowFrame.h"
#include "MxVideoEditor/view/SpecialSkinWidget.h"
#include "MxVideoEditor/view/cells/CellLayout.h"
#include "MxVideoEditor/view/cells/ItemWidgetAudioTrackCell.h"
#include "MxVideoEditor/view/cells/ItemWidgetCheckBoxCell.h"
#include "MxVideoEditor/view/cells/ItemWidgetDownloadInfo.h"
#include "MxVideoEditor/view/cells/ItemWidgetIOInfoCell.h"
#include "MxVideoEditor/view/cells/ItemWidgetLabelCell.h"
#include "MxVideoEditor/view/cells/ItemWidgetOperateCell.h"
#include "MxVideoEditor/view/cells/ItemWidgetProfileCell.h"
#include "MxVideoEditor/view/cells/ItemWidgetSubtitleCell.h"
#include "MxVideoEditor/view/cells/ItemWidgetThumbCell.h"

#include <QGridLayout>

using namespace CellLayout;

namespace {

constexpr QMargins MiddleMargins(6, 0, 12, 0);
constexpr int MiddleSpacing = 8;

// The arrangements of one item's cells.
class RowBuilder
{
public:
    explicit RowBuilder(MxVideoModelItem* item)
        : m_item(item)
    {}

    QWidget* mediaRow() const
    {
        return row({leftBlock(), gridMiddle({cell(CellKey::Info), trackLine()}), cell(CellKey::Operation)}, 0);
    }

    QWidget* trimRow() const
    {
        return row({leftBlock(), gridMiddle({cell(CellKey::Info)}), cell(CellKey::Operation)}, 0);
    }

    QWidget* segmentRow() const
    {
        // A segment has no check box, and its info cell is the variant without a profile.
        return row({cell(CellKey::Thumbnail), columnMiddle(CellKey::InfoNoProfile), cell(CellKey::Operation)}, 0);
    }

    QWidget* downloadRow() const
    {
        return row({leftBlock(), columnMiddle(CellKey::Download), cell(CellKey::Operation)}, 0);
    }

    QWidget* discRow() const
    {
        return row(
            {cell(CellKey::CheckBox), cell(CellKey::Thumbnail), cell(CellKey::Name), Spacer, cell(CellKey::Operation)},
            StyleSpacing);
    }

    QWidget* nameRow() const { return row({cell(CellKey::Name)}, StyleSpacing); }

private:
    QWidget* cell(const char* key) const
    {
        // The key must be in the table of createCell(), since the result is used without a test
        // for null.
        ItemWidgetCell* cell = ItemWidgetFactory::instance()->createCell(key);
        cell->setVideoItem(m_item);
        // The cell's widget becomes the filter of the frame, so it sees the frame's events before
        // the frame does.
        if (cell->filtersRowEvents())
            m_frame->installEventFilter(cell->widget());
        return cell->widget();
    }

    QWidget* leftBlock() const
    {
        QFrame* block = frame(Qt::Horizontal, {cell(CellKey::CheckBox), cell(CellKey::Thumbnail)});
        // A fixed width policy holds the block at its hinted width, so spare room goes to the
        // other parts of the row.
        block->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        return block;
    }

    QWidget* trackLine() const
    {
        auto* pad = new QFrame;
        pad->setObjectName("padASFrm");
        return frame(Qt::Horizontal,
                     {cell(CellKey::AudioTrack), pad, cell(CellKey::Subtitle), cell(CellKey::ForcedSubtitle), Spacer},
                     StyleSpacing);
    }

    // The lines one below the other, with the profile beside the first.
    QWidget* gridMiddle(Widgets lines) const
    {
        auto* middle = new QFrame;
        auto* grid = new QGridLayout(middle);
        grid->setContentsMargins(MiddleMargins);
        grid->setVerticalSpacing(MiddleSpacing);

        int line = 0;
        // The two spacers press the lines together in the middle. With two lines the spacers are
        // in rows 0 and 3 and the lines in 1 and 2; with one line the lower spacer is in row 2.
        grid->addItem(spacer(Qt::Vertical), line++, 0, 1, 2);
        for (QWidget* widget : lines)
            grid->addWidget(widget, line++, 0);
        // Row 1 is that of the first line, since row 0 holds the upper spacer.
        grid->addWidget(cell(CellKey::Profile), 1, 1);
        grid->addItem(spacer(Qt::Vertical), line, 0, 1, 2);
        return middle;
    }

    QWidget* columnMiddle(const char* infoKey) const
    {
        QFrame* middle = frame(Qt::Vertical, {Spacer, cell(infoKey), trackLine(), Spacer}, MiddleSpacing);
        middle->layout()->setContentsMargins(MiddleMargins);
        return middle;
    }

    QWidget* row(Widgets parts, int spacing) const
    {
        QBoxLayout* layout = layOut(m_frame, Qt::Horizontal, parts, spacing);

        SpecialSkinWidget& skin = *SpecialSkinWidget::instance();
        // The style's margins are the base for merging. They are read from a row's layout after
        // its own margins are unset, and kept in the shared skin object for later rows. Margins of
        // 0 on all sides count as null, so those would be read again for the next row.
        if (skin.defaultMargins().isNull()) {
            layout->unsetContentsMargins();
            skin.setDefaultMargins(layout->contentsMargins());
        }
        // Level and children are looked up now, so the margins fit the row as it is when built.
        layout->setContentsMargins(
            skin.mergeMargins(skin.marginsForLevel(levelOf(m_item), m_item->itemCount() > 0, false)));
        return m_frame;
    }

    MxVideoModelItem* m_item;
    // Declared after m_item, because its initializer reads that member and members are initialized
    // in the order of their declaration.
    RowFrame* m_frame = new RowFrame(m_item); // Handed to the caller by the arrangement.
};

// Makes a plain function without parameters out of a cell class and an optional mode, so that all
// makers fit one table. The entry for the forced subtitle, for example, calls the check box
// constructor with that mode.
template <typename Cell, auto... Mode>
ItemWidgetCell* make()
{
    return new Cell(Mode...);
}

} // namespace

ItemWidgetFactory* ItemWidgetFactory::instance()
{
    static ItemWidgetFactory factory;
    return &factory;
}

ItemWidgetCell* ItemWidgetFactory::createCell(const QString& key) const
{
    // Built at the first call and only looked up afterwards.
    static const QHash<QString, ItemWidgetCell* (*)()> makers = {
        {CellKey::Thumbnail, make<ItemWidgetThumbCell>},
        {CellKey::CheckBox, make<ItemWidgetCheckBoxCell, ItemWidgetCheckBoxCell::Item>},
        {CellKey::ForcedSubtitle, make<ItemWidgetCheckBoxCell, ItemWidgetCheckBoxCell::ForcedSubtitle>},
        {CellKey::Info, make<ItemWidgetIOInfoCell, ItemWidgetIOInfoCell::WithProfile>},
        {CellKey::InfoNoProfile, make<ItemWidgetIOInfoCell, ItemWidgetIOInfoCell::NoProfile>},
        {CellKey::AudioTrack, make<ItemWidgetAudioTrackCell>},
        {CellKey::Subtitle, make<ItemWidgetSubtitleCell>},
        {CellKey::Profile, make<ItemWidgetProfileCell>},
        {CellKey::Operation, make<ItemWidgetOperateCell>},
        {CellKey::Name, make<ItemWidgetLabelCell, ItemWidgetLabelCell::Name>},
        {CellKey::SourceType, make<ItemWidgetLabelCell, ItemWidgetLabelCell::SourceType>},
        {CellKey::TargetType, make<ItemWidgetLabelCell, ItemWidgetLabelCell::TargetType>},
        {CellKey::Arrow, make<ItemWidgetLabelCell, ItemWidgetLabelCell::Arrow>},
        {CellKey::Download, make<ItemWidgetDownloadInfo>},
    };
    // An unknown key yields a null function pointer, which must not be called.
    const auto maker = makers.value(key);
    return maker ? maker() : nullptr;
}

QWidget* ItemWidgetFactory::generateWidget(MxVideoModelItem* item) const
{
    switch (item->itemType()) {
    case MxVideoModelItem::Type_DVDChapter:
    case MxVideoModelItem::Type_DVDTitle:
    case MxVideoModelItem::Type_VideoItem:
    case MxVideoModelItem::Type_BDMediaItem:
    case MxVideoModelItem::Type_CUEMediaItem:
        return RowBuilder(item).mediaRow();
    case MxVideoModelItem::Type_DVDChapterItemContainer:
        return RowBuilder(item).nameRow();
    case MxVideoModelItem::Type_DVDItem:
    case MxVideoModelItem::Type_BDItem:
    case MxVideoModelItem::Type_CUEItem:
        return RowBuilder(item).discRow();
    // Without a usable profile a trim is arranged like a disc, with its name in place of the info
    // and profile cells.
    case MxVideoModelItem::Type_TrimItem:
        return hasUsableProfile(item) ? RowBuilder(item).trimRow() : RowBuilder(item).discRow();
    // With a usable profile a segment looks like any other media row; without one it loses the
    // check box and the profile cell but keeps the track line.
    case MxVideoModelItem::Type_TrimMediaItem:
        return hasUsableProfile(item) ? RowBuilder(item).mediaRow() : RowBuilder(item).segmentRow();
    case MxVideoModelItem::Type_Download:
        return RowBuilder(item).downloadRow();
    default:
        return nullptr;
    }
}

bool ItemWidgetFactory::hasUsableProfile(const MxVideoModelItem* item) const
{
    return usableProfileOf(item) != nullptr;
}
