/*
 * Lays out a row's source on the left, the type badges and arrow in the middle and the output on
 * the right, and lets the output name be edited in place. The labels are filled from the item and
 * again when it reports a change that concerns them. An edit starts from the button, a double
 * click or an EditRequest of the item, and swaps the name label for the line edit. It ends in
 * onEditFinished, by the Return key or by loss of focus, and m_editing makes sure that one edit
 * ends only once.
 */
#include "MxVideoEditor/view/cells/ItemWidgetIOInfoCell.h"

#include "FfmpegWrapper/CIInput.h"
#include "FfmpegWrapper/COOutput.h"
#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/MxVideoView.h"
#include "MxVideoEditor/view/CAutoScaleTextLabel.h"
#include "MxVideoEditor/view/cells/CellLayout.h"
#include "MxVideoEditor/view/cells/ItemWidgetLabelCell.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

using namespace CellLayout;

namespace {

using Item = MxVideoModelItem;

constexpr int NameLineSpacing = 4;

// Accepts up to 256 characters, none of which may be one that the brackets list, so "a:b" does not
// pass. An empty text does, so that the editor can be cleared while typing; onEditFinished sorts
// it out. The pattern is built on the first call and then reused.
const QRegularExpression& fileNamePattern()
{
    static const QRegularExpression pattern(R"([^?\\/:"|*<>]{0,256})");
    return pattern;
}

// Gives the size of the whole output frame, which holds two pictures when the output is 3D. An
// output of 1920 by 1080 yields "3840*1080" side by side, "1920*2160" top and bottom, and
// "1920*1080" otherwise. The text is empty without an output or when both sides are 0.
QString outputResolutionOf(const Item& item)
{
    const COOutput* output = item.output(0, false);
    if (!output)
        return {};

    const bool isTrim = item.itemType() == Item::Type_TrimItem && item.itemCount() > 0;
    // A trim row with children takes its 3D type from the input of its first child.
    const CIInput* input = isTrim ? item.item(0)->input() : item.input();
    const int type3D = input && !output->isAudioOnly() ? input->output3DType() : Type3D::Off;
    const int width = output->width * (type3D == Type3D::SideBySide ? 2 : 1);
    const int height = output->height * (type3D == Type3D::TopBottom ? 2 : 1);
    return width == 0 && height == 0 ? QString() : QString("%1*%2").arg(width).arg(height);
}

} // namespace

ItemWidgetIOInfoCell::ItemWidgetIOInfoCell(Mode mode)
    : m_mode(mode)
    , m_sourceName(new CAutoScaleTextLabel)
    , m_sourceResolution(plainLabel())
    , m_sourceLength(plainLabel())
    , m_outputName(new CAutoScaleTextLabel)
    , m_outputResolution(plainLabel())
    , m_outputLength(plainLabel())
    , m_nameEditor(new QLineEdit)
    , m_editButton(new QToolButton)
    , m_sourceType(new ItemWidgetLabelCell(ItemWidgetLabelCell::SourceType))
    , m_targetType(new ItemWidgetLabelCell(ItemWidgetLabelCell::TargetType))
    , m_arrow(new ItemWidgetLabelCell(ItemWidgetLabelCell::Arrow))
{
    // Creates the two frames that are named below, so it has to come first.
    arrange();
    setObjectName("listIOInfoFrm");
    m_sourceFrame->setObjectName("listSrcInfoFrm");
    m_outputFrame->setObjectName("listTarInfoFrm");
    m_outputName->setObjectName("listTarlbl");
    m_nameEditor->setObjectName("listNameEdit");
    m_editButton->setObjectName("listEditBtn");

    m_outputName->setDoubleClickEnabled(true);
    m_nameEditor->setValidator(new QRegularExpressionValidator(fileNamePattern(), m_nameEditor));
    m_nameEditor->installEventFilter(this);

    connect(m_editButton, &QToolButton::clicked, this, &ItemWidgetIOInfoCell::onEditBtnClicked);
    connect(m_outputName, &CAutoScaleTextLabel::doubleCliked, this, &ItemWidgetIOInfoCell::onEditBtnClicked);
    // Covers the Return key; eventFilter covers the loss of focus. Both can fire for the same
    // edit.
    connect(m_nameEditor, &QLineEdit::editingFinished, this, &ItemWidgetIOInfoCell::onEditFinished);
    connect(KvResourceMgr::instance(), &KvResourceMgr::languageChanged, this, &ItemWidgetIOInfoCell::updateLanguage);
}

void ItemWidgetIOInfoCell::arrange()
{
    auto* nameLine = new QFrame;
    layOut(nameLine, Qt::Horizontal, {m_outputName, m_nameEditor, m_editButton, Spacer}, NameLineSpacing)
        ->setStretchFactor(m_nameEditor, 1);
    QFrame* types = frame(Qt::Horizontal, {Spacer, m_sourceType, m_arrow, m_targetType, Spacer}, StyleSpacing);
    m_sourceFrame = frame(Qt::Vertical, {m_sourceName, m_sourceResolution, m_sourceLength});
    m_outputFrame = frame(Qt::Vertical, {nameLine, m_outputResolution, m_outputLength});
    QBoxLayout* layout = layOut(this, Qt::Horizontal, {m_sourceFrame, Spacer, types, Spacer, m_outputFrame});

    // Equal halves, whatever the names, so that the columns of all rows line up.
    for (QFrame* half : {m_sourceFrame, m_outputFrame}) {
        half->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        layout->setStretchFactor(half, 1);
    }

    m_nameEditor->hide();
    m_editButton->hide();
    // Leaves the source labels and the output length visible. The hidden widgets still exist, so
    // the other methods can fill them in either mode.
    if (m_mode == NoProfile) {
        nameLine->hide();
        m_outputResolution->hide();
        types->hide();
    }
}

void ItemWidgetIOInfoCell::setVideoItem(MxVideoModelItem* item)
{
    for (ItemWidgetLabelCell* label : {m_targetType, m_sourceType, m_arrow})
        label->setVideoItem(item);
    // text, sourceHasVideo and showOutput read the item that is stored here, so this precedes
    // them.
    ItemWidgetCell::setVideoItem(item);

    m_sourceName->setText(item->name());
    m_sourceResolution->setText(text(Item::mxvideo_column_resolution));
    m_sourceLength->setText(text(Item::mxvideo_column_duration));
    showOutput();

    connect(item, &MxVideoModelItem::videoItemDataChanged, this, &ItemWidgetIOInfoCell::onVideoItemDataChanged);
    // Works on the object names that the constructor has set.
    suffixByLevel({this, m_sourceFrame, m_outputFrame, m_editButton, m_nameEditor, m_outputName});
    letViewFilter(m_editButton);
}

QString ItemWidgetIOInfoCell::text(const char* key, int role) const
{
    return item()->data(key, role).toString();
}

void ItemWidgetIOInfoCell::showOutput()
{
    m_outputName->setText(text(Item::mxvideo_column_output));
    // A source without video gets an empty resolution, whatever size its output holds.
    m_outputResolution->setText(sourceHasVideo() ? outputResolutionOf(*item()) : QString());
    m_outputLength->setText(text(Item::mxvideo_column_trimmed_length));
}

void ItemWidgetIOInfoCell::onVideoItemDataChanged(const char* key, int role, const QVariant&)
{
    // Tested before the other output changes, which share this key and would only refresh the
    // labels.
    if (key == Item::mxvideo_column_output && role == ItemRole::EditRequest) {
        onEditBtnClicked();
    } else if (key == Item::mxvideo_column_name && item()->itemType() == Item::Type_TrimMediaItem) {
        m_sourceName->setText(item()->name());
        showOutput();
    } else if (key == Item::mxvideo_column_output || key == Item::mxvideo_column_profile
               || key == Item::mxvideo_column_resolution || key == Item::mxvideo_column_3dflags) {
        // "Type" is all that a row reports of an edit, and 3D output changes the size of the frame.
        showOutput();
    }
}

void ItemWidgetIOInfoCell::updateLanguage(const QString&)
{
    if (item())
        m_sourceName->setText(item()->name());
}

void ItemWidgetIOInfoCell::onEditBtnClicked()
{
    if (!item())
        return;
    // Also keeps paintEvent from showing the edit button again while the editor is open.
    m_editing = true;
    // The editor starts from the EditRole text, which is also what onEditFinished compares with;
    // the label shows the DisplayRole text.
    m_nameEditor->setText(text(Item::mxvideo_column_output, Qt::EditRole));
    m_nameEditor->show();
    m_nameEditor->setFocus();
    m_nameEditor->selectAll();
    m_editButton->hide();
    m_outputName->hide();
}

void ItemWidgetIOInfoCell::onEditFinished()
{
    if (!m_editing)
        return;
    // Cleared before the focus moves and the editor hides, because either can send a FocusOut that
    // calls this method again. The nested call then returns at the test above.
    m_editing = false;
    // Left to itself, the focus would move on to a combo box, where the arrow keys change the row.
    if (m_nameEditor->hasFocus() && itemView())
        itemView()->setFocus();
    m_nameEditor->hide();
    m_outputName->show();
    // The repaint decides whether the edit button comes back, which depends on the mouse still
    // being over the row.
    update();

    // " clip " is stored as "clip". A name that is blank or the same as before is dropped, and the
    // row keeps the one it had.
    const QString name = m_nameEditor->text().trimmed();
    if (item() && !name.isEmpty() && name != text(Item::mxvideo_column_output, Qt::EditRole)) {
        item()->setData(Item::mxvideo_column_output, name, Qt::EditRole);
        // Reads the name back from the item, so the label shows what the item now holds and not
        // what was typed.
        showOutput();
    }
}

// A line edit that loses the focus only says that editing has finished if its text was changed.
bool ItemWidgetIOInfoCell::eventFilter(QObject* watched, QEvent* event)
{
    // A popup, such as the editor's own context menu, takes the focus only for a while, so the
    // edit goes on.
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        onEditFinished();
    return QFrame::eventFilter(watched, event);
}

bool ItemWidgetIOInfoCell::event(QEvent* event)
{
    // Keeps the lines from jumping when the editor opens. Asking for its size styles it, so this waits until it is due.
    if (event->type() == QEvent::Polish) {
        for (QLabel* name : {m_sourceName, m_outputName})
            name->setMinimumHeight(m_nameEditor->sizeHint().height());
    }
    return QFrame::event(event);
}

// The view repaints a row when the mouse enters or leaves it.
void ItemWidgetIOInfoCell::paintEvent(QPaintEvent* event)
{
    // Setting the visibility that the button already has does nothing, so this does not lead to
    // endless repaints.
    m_editButton->setVisible(!m_editing && isRowHovered());
    QFrame::paintEvent(event);
}
