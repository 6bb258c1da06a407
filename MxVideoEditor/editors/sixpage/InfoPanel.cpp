/*
 * Turns the source's and the output's properties into the lines of the information panel. Missing
 * values travel as empty sizes or as zero channels, and the line helpers turn those into dashes,
 * so the fill functions need no special texts. For the output, the preview frame is the base from
 * which the 3D layouts derive the whole picture and the size for one eye.
 */
#include "MxVideoEditor/editors/sixpage/InfoPanel.h"

#include "FfmpegWrapper/CIInput.h"
#include "FfmpegWrapper/COOutput.h"
#include "MxVideoEditor/editors/sixpage/MxVideoEditorEx.h"
#include "MxVideoEditor/view/PreviewFrame.h"
#include "ui_MxVideoEditorEx.h"

#include <numeric>

namespace {

QString pairText(const QSize& pair, QChar separator)
{
    // A pair is empty as soon as one side is zero or negative, so half a resolution is never
    // shown.
    return pair.isEmpty() ? "-" : QString::number(pair.width()) + separator + QString::number(pair.height());
}

QString resolutionLine(const QSize& size)
{
    return MxVideoEditorEx::tr("Resolution:") + ' ' + pairText(size, '*');
}

QString aspectLine(const QSize& aspect)
{
    return MxVideoEditorEx::tr("Aspect Ratio:") + ' ' + pairText(aspect, ':');
}

QString channelsLine(int channels)
{
    return MxVideoEditorEx::tr("Channels:") + ' ' + (channels > 0 ? QString::number(channels) : "-");
}

int channelsOf(const CIInput* input)
{
    const AVAudioInfo* audio = input ? input->GetFirstEnabledAudioInfo() : nullptr;
    return audio ? audio->channels : 0;
}

QSize aspectOf(const PreviewFrame& frame)
{
    // A known aspect wins; without a usable size there is nothing to compute one from, and the
    // empty aspect is passed on.
    if (!frame.aspect.isEmpty() || frame.size.isEmpty())
        return frame.aspect;
    // For 1920 x 1080 the divisor is 120, which gives 16:9. Both sides are above zero here, so the
    // divisor is too.
    const int divisor = std::gcd(frame.size.width(), frame.size.height());
    return {frame.size.width() / divisor, frame.size.height() / divisor};
}

} // namespace

namespace InfoPanel {

void fillSourceInfo(const Ui::MxVideoEditorEx& form, const CIInput* input)
{
    const AVVideoInfo* video = input ? input->GetFirstEnabledVideoInfo() : nullptr;
    form.labelOrgResolution->setText(resolutionLine(video ? video->size() : QSize()));
    form.labelOrgAspectRatio->setText(aspectLine(video ? video->displayAspect() : QSize()));
    form.labelOrgChannels->setText(channelsLine(channelsOf(input)));
}

void fillOutputInfo(const Ui::MxVideoEditorEx& form, const CIInput& input, const COOutput* output)
{
    // What the output leaves at zero is taken from the source, so that is what the user is told.
    const bool hasPicture =
        output && !output->isAudioOnly() && (!output->frameSize().isEmpty() || input.GetFirstEnabledVideoInfo());
    const PreviewFrame frame = hasPicture ? outputFrameOf(input, *output) : PreviewFrame{{}, {}};

    // The full layouts enlarge the whole and the half layouts shrink the eye. From a 1920*1080
    // frame, SideBySide gives a whole of 3840*1080 and an eye of 1920*1080, while SideBySideHalf
    // gives 1920*1080 and 960*1080. An empty size stays empty through these steps and still shows
    // as a dash.
    QSize whole = frame.size;
    QSize eye = input.GetInputControl() & InputControl::Output3D ? frame.size : QSize();
    switch (input.output3DType()) {
    case Type3D::SideBySide:
        whole.rwidth() *= 2;
        break;
    case Type3D::SideBySideHalf:
        eye.rwidth() /= 2;
        break;
    case Type3D::TopBottom:
        whole.rheight() *= 2;
        break;
    case Type3D::TopBottomHalf:
        eye.rheight() /= 2;
        break;
    }

    form.labelOutResolution->setText(resolutionLine(whole));
    form.labelOutLREyeResolution->setText(MxVideoEditorEx::tr("Left/Right Eye Size:") + ' ' + pairText(eye, '*'));
    form.labelOutAspectRatio->setText(aspectLine(aspectOf(frame)));
    // An output with no channel count of its own shows the source's count; without an output the
    // line below shows a dash.
    const int channels = output && output->channels > 0 ? output->channels : channelsOf(&input);
    form.labelOutChannels->setText(channelsLine(output ? channels : 0));
}

} // namespace InfoPanel
