/*
 * Shows the video and audio properties of one item's input and exports them as text. init reads
 * them once into m_properties; the display and the export both work from there, so a change of
 * language can redraw the dialog without going back to the model. The first audio stream uses the
 * form's own labels, and each further one gets a group box built in code.
 */
#include "MxVideoEditor/MxVideoItemPropertyDlg.h"
#include "ui_MxVideoItemPropertyDlg.h"

#include "Framework/KvResourceMgr.h"
#include "MxVideoEditor/MxVideoModel.h"
#include "MxVideoEditor/editors/ItemProperties.h"
#include "MxVideoEditor/model/TextExport.h"

#include <QEvent>

namespace {

constexpr int ColumnWidth = 150;

// The order must match the label lists in showProperties and the tags in addAudioGroup, since
// values and labels are paired by position alone.
QStringList valuesOf(const ItemProperties::Audio& audio)
{
    return {audio.encoder, audio.sampleRate, audio.channels, audio.bitrate};
}

// A label whose value is empty keeps the form's "N/A".
void showValues(const QList<QLabel*>& labels, const QStringList& values)
{
    // There must be at least as many values as labels.
    for (qsizetype row = 0; row < labels.size(); ++row) {
        if (!values[row].isEmpty())
            labels[row]->setText(values[row]);
    }
}

} // namespace

MxVideoItemPropertyDlg::MxVideoItemPropertyDlg(QWidget* parent)
    : KvDialogBase(parent)
    , m_ui(std::make_unique<Ui::MxVideoItemPropertyDlg>())
    , m_properties(std::make_unique<ItemProperties>())
{
    m_ui->setupUi(this);
    resize(KvResourceMgr::zoomed(size()));
    setMinimumSize(KvResourceMgr::zoomed(minimumSize()));
    for (QLabel* label : {m_ui->lblVideoCodecTag, m_ui->lblVideoCodec, m_ui->lblAudioCodecTag, m_ui->lblAudioCodec})
        label->setMinimumWidth(KvResourceMgr::zoomed(ColumnWidth));

    connect(m_ui->btnExport, &QPushButton::clicked, this, &MxVideoItemPropertyDlg::saveProperty);
    connect(m_ui->btnOK, &QPushButton::clicked, this, &MxVideoItemPropertyDlg::accept);
    postCreateDerivedDialog(true, false, nullptr);
}

MxVideoItemPropertyDlg::~MxVideoItemPropertyDlg() = default;

// An invalid index has no model and so ends in false, as does an index of another kind of model or
// an item without input. The properties shown before are then kept.
bool MxVideoItemPropertyDlg::init(const QModelIndex& index)
{
    const auto* model = qobject_cast<const MxVideoModel*>(index.model());
    const MxVideoModelItem* item = model ? model->itemByModelIndex(index) : nullptr;
    if (!item || !item->input())
        return false;
    *m_properties = ItemProperties::of(*item->input());
    showProperties();
    return true;
}

void MxVideoItemPropertyDlg::saveProperty()
{
    exportTextLines(this, tr("Save"), "property.txt", m_properties->exportLines());
}

void MxVideoItemPropertyDlg::changeEvent(QEvent* event)
{
    KvDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        showProperties();
}

void MxVideoItemPropertyDlg::showProperties()
{
    // This has to come first, since it resets the labels to the form's texts: later it would wipe
    // out the values, and without it a value that is now empty would leave the previous one
    // standing.
    m_ui->retranslateUi(this);
    // The extra groups are rebuilt each time, or they would pile up and keep their old language.
    qDeleteAll(m_extraAudioGroups);
    m_extraAudioGroups.clear();

    const ItemProperties::Video& video = m_properties->video;
    showValues(
        {m_ui->lblVideoCodec, m_ui->lblResolution, m_ui->lblFrameRate, m_ui->lblVideoBitrate, m_ui->lblAspectRatio},
        {video.encoder, video.resolution, video.frameRate, video.bitrate, video.aspectRatio});

    const QList<ItemProperties::Audio>& streams = m_properties->audioStreams;
    if (!streams.isEmpty()) {
        showValues({m_ui->lblAudioCodec, m_ui->lblSampleRate, m_ui->lblChannels, m_ui->lblAudioBitrate},
                   valuesOf(streams.first()));
    }
    // Starts at the second stream, so three streams add the groups #2 and #3.
    for (int stream = 1; stream < streams.size(); ++stream)
        addAudioGroup(stream + 1, valuesOf(streams[stream]));
}

void MxVideoItemPropertyDlg::addAudioGroup(int number, const QStringList& values)
{
    auto* group = new QGroupBox(tr("Audio Stream") + QString("#%1").arg(number));
    auto* grid = new QGridLayout(group);
    grid->setSpacing(m_ui->gridLayout_2->spacing());
    grid->setContentsMargins(m_ui->gridLayout_2->contentsMargins());

    const QList<QLabel*> tags = {m_ui->lblAudioCodecTag, m_ui->lblSampleRateTag, m_ui->lblChannelsTag,
                                 m_ui->lblAudioBitrateTag};
    for (int row = 0; row < tags.size(); ++row) {
        auto* value = new QLabel(values[row]);
        // Otherwise a value that looks like markup would be rendered as rich text.
        value->setTextFormat(Qt::PlainText);
        grid->addWidget(new QLabel(tags[row]->text()), row, 0);
        grid->addWidget(value, row, 1);
    }
    for (const int column : {0, 1})
        grid->setColumnMinimumWidth(column, KvResourceMgr::zoomed(ColumnWidth));

    // The group has no parent until the layout takes it in.
    m_ui->frmProperty->layout()->addWidget(group);
    m_extraAudioGroups << group;
}
