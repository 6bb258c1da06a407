#include "FfmpegWrapper/pipeline/PictureGraph.h"

#include "FfmpegWrapper/CIInput.h"
#include "FfmpegWrapper/pipeline/FilterGraph.h"

#include <algorithm>
#include <array>

namespace Pipeline {
namespace {

// The value of stereo3d's output option for each type from Type3D::FirstAnaglyph on.
constexpr std::array AnaglyphNames = {"arcg", "arch", "arcc", "arcd", "agmg", "agmh", "agmc", "aybg", "aybh", "aybc"};
// How far one step of depth moves each eye's picture, as a share of the width.
constexpr double EyeShiftPerDepth = 0.001;

// A watermark is a user's file: it may be a picture and nothing else, and its name is no pattern.
constexpr auto WatermarkOpenOptions = "pattern_type=none:protocol_whitelist=file:format_whitelist=image2,png_pipe,apng,"
                                      "jpeg_pipe,bmp_pipe,gif,gif_pipe,ico,tiff_pipe,webp_pipe,svg_pipe,ppm_pipe,"
                                      "j2k_pipe,pgm_pipe,pbm_pipe,xbm_pipe,xpm_pipe";

bool isAnaglyph(int type)
{
    return type >= Type3D::FirstAnaglyph && type <= Type3D::LastAnaglyph;
}

bool isTopBottom(int type)
{
    return type == Type3D::TopBottom || type == Type3D::TopBottomHalf;
}

bool isSideBySide(int type)
{
    return type == Type3D::SideBySide || type == Type3D::SideBySideHalf;
}

QSize eyeSize(const PictureRequest& request)
{
    return request.renderSize.isEmpty() ? request.frame.size : request.renderSize;
}

qint64 areaOf(const QSize& size)
{
    return qint64(size.width()) * size.height();
}

QString cropFilter(const QRect& rect)
{
    return QString::asprintf("crop=%d:%d:%d:%d:exact=1", rect.width(), rect.height(), rect.x(), rect.y());
}

QString padFilter(const QSize& size, const QPoint& place)
{
    return QString::asprintf("pad=%d:%d:%d:%d", size.width(), size.height(), place.x(), place.y());
}

ScriptPlacing placingOf(const PictureLayout& layout, const PictureLayout& wholeLayout, const QSize& scriptSize,
                        const CIRotateAndFlip& orientation)
{
    const QSize picture = layout.target.size();
    ScriptPlacing placing{scriptSize, scriptSize, QRectF(wholeLayout.source), layout.source, orientation, picture};
    const QSize whole = wholeLayout.target.size();
    if (picture != whole && !scriptSize.isEmpty()) {
        // The script's own size, changed so that one of its units is as many pixels as on the whole picture.
        const double height = double(scriptSize.height()) * picture.height() / whole.height();
        const double width = height * picture.width() / picture.height();
        placing.playSize = QSize(qRound(width), qRound(height));
    }
    return placing;
}

// A text is drawn on the picture that is kept, at the size that it has on the whole picture.
QStringList textSubtitleFilters(const TextSubtitles& subtitles, const ScriptPlacing& placing)
{
    if (subtitles.path.isEmpty())
        return {};
    QString filter = QString("subtitles=filename=%1:si=%2")
                         .arg(escapedForGraph("file:" + subtitles.path), QString::number(subtitles.position));
    if (placing.playSize != placing.scriptSize) {
        filter += ":force_style="
                  + escapedForGraph(
                      QString("PlayResX=%1,PlayResY=%2").arg(placing.playSize.width()).arg(placing.playSize.height()));
    }
    const QString offset = decimal(subtitles.clockOffset);
    return {QString("setpts=PTS+round(%1/TB)").arg(offset), filter, QString("setpts=PTS-round(%1/TB)").arg(offset)};
}

QStringList orientationFilters(const CIRotateAndFlip& orientation)
{
    static constexpr std::array Turns = {"", "transpose=clock", "hflip,vflip", "transpose=cclock"};
    const QString turn = Turns.at(quarterTurns(orientation));
    QString flip;
    if (orientation.flip == Flip::Horizontal)
        flip = "hflip";
    else if (orientation.flip == Flip::Vertical)
        flip = "vflip";
    return orientation.order ? QStringList{turn, flip} : QStringList{flip, turn};
}

QStringList effectFilters(const CIEffectV& effect)
{
    const auto share = [](double percent) { return std::clamp(percent, -100.0, 100.0) / 100; };
    QStringList filters;
    if (effect.brightness != 0 || effect.contrast != 0 || effect.saturation != 0) {
        filters << QString("eq=brightness=%1:contrast=%2:saturation=%3")
                       .arg(decimal(share(effect.brightness) / 2), decimal(1 + share(effect.contrast)),
                            decimal(1 + share(effect.saturation)));
    }
    if (effect.hue != 0)
        filters << "hue=h=" + decimal(share(effect.hue) * 180);
    return filters;
}

QStringList enhanceFilters(const CIEnhance& enhance)
{
    QStringList filters;
    if (enhance.deshake)
        filters << "deshake";
    if (enhance.removeNoise)
        filters << "hqdn3d=8:6:9:7";
    if (enhance.quality)
        filters << "unsharp=5:5:0.8";
    if (enhance.brightness)
        filters << "eq=gamma=1.3";
    return filters;
}

// A caption whose place changes at a picture's time is already there in that picture.
constexpr double TimeMargin = 0.001;

// Where the bitmap subtitles of one source go on the picture that is kept of it.
class CaptionPlacing
{
public:
    CaptionPlacing(const PictureLayout& layout, const PictureLayout& wholeLayout, const QSize& source)
        : m_kept(layout.source)
        , m_picture(layout.target.size())
        , m_source(source)
        , m_scale(double(wholeLayout.target.width()) / wholeLayout.source.width(),
                  double(wholeLayout.target.height()) / wholeLayout.source.height())
    {}

    // The canvas, which has the source's size before, at the size of a caption at that place of it on the picture: the
    // size that it has on the whole picture, made smaller only as far as it has to be to fit this one.
    QSize canvasSize(const QRectF& share) const
    {
        const QSizeF size(share.width() * m_source.width() * m_scale.width(),
                          share.height() * m_source.height() * m_scale.height());
        double shrink = 1;
        if (size.width() > m_picture.width())
            shrink = m_picture.width() / size.width();
        if (size.height() * shrink > m_picture.height())
            shrink = m_picture.height() / size.height();
        const QSizeF canvas = QSizeF(m_source) * shrink;
        const QSizeF scaled(canvas.width() * m_scale.width(), canvas.height() * m_scale.height());
        // Rounded down where it is made smaller, so that it fits to the pixel.
        if (shrink < 1)
            return QSize(int(scaled.width()), int(scaled.height())).expandedTo({1, 1});
        return scaled.toSize().expandedTo({1, 1});
    }

    // The canvas over the picture as the source lay under it, at the size of the captions on the whole picture.
    QPoint alignedOffset() const
    {
        return QPointF(-m_kept.x() * m_scale.width(), -m_kept.y() * m_scale.height()).toPoint();
    }

    // Where the top left of a canvas of that size goes on the picture, for a caption at that place of it.
    QPoint offsetOf(const QRectF& share, const QSize& canvas) const
    {
        const QRectF place(share.x() * m_source.width(), share.y() * m_source.height(),
                           share.width() * m_source.width(), share.height() * m_source.height());
        // Its middle where the picture shows that place of the source, or would show it, beyond its edges.
        const QPointF middle = place.center() - QPointF(m_kept.topLeft());
        const QPointF onPicture(middle.x() * m_picture.width() / m_kept.width(),
                                middle.y() * m_picture.height() / m_kept.height());
        const double scaleX = double(canvas.width()) / m_source.width();
        const double scaleY = double(canvas.height()) / m_source.height();
        QRectF shown(0, 0, place.width() * scaleX, place.height() * scaleY);
        shown.moveCenter(onPicture);
        // A caption that the crop leaves out lies against the edge of the picture that it is beyond.
        const QPointF corner = within(shown, QRectF(QPointF(), QSizeF(m_picture))).topLeft();
        return QPointF(corner.x() - place.x() * scaleX, corner.y() - place.y() * scaleY).toPoint();
    }

private:
    QRect m_kept;
    QSize m_picture;
    QSize m_source;
    QSizeF m_scale;
};

// Follows one picture from the decoder to the output, a stage at a time.
class GraphBuilder
{
public:
    GraphBuilder(const CIInput& input, const PictureRequest& request)
        : m_input(input)
        , m_request(request)
        , m_canvas(evenSize(eyeSize(request)))
        , m_graph(request.outputPad)
        , m_pads({request.videoPad})
    {}

    QString build()
    {
        prepareSource();
        editAndFit();
        addWatermark();
        make3D();
        finish();
        return m_graph.text();
    }

private:
    QSize sourceSize() const { return m_input.GetFirstEnabledVideoInfo()->size(); }

    // Passes frames that have the size already straight through.
    QString scaleFilter(const QSize& size) const
    {
        return QString::asprintf("scale=%d:%d:flags=%s", size.width(), size.height(),
                                 m_request.renderSize.isEmpty() ? "bicubic" : "bilinear");
    }

    void overlay(const QString& pad, const QString& options)
    {
        m_pads = {m_graph.addChain(m_pads, m_filters), pad};
        m_filters = QStringList{"overlay=" + options};
    }

    void prepareSource()
    {
        // A stream may change its size on the way, while the crop is in pixels of the size that was probed.
        m_filters << scaleFilter(sourceSize());
        if (m_input.effectV.deinterlace)
            m_filters << "yadif";
        m_filters << m_request.rateFilter;
    }

    // Subtitles are drawn on the picture as it is kept, cropped, turned and fitted, so that they stand upright and
    // have the size that the output frame gives them.
    void addSubtitles(const PictureLayout& layout)
    {
        const PictureLayout whole = wholeLayout(m_input, m_request.frame, m_canvas);
        m_filters << textSubtitleFilters(
            m_request.textSubtitles, placingOf(layout, whole, m_request.textSubtitles.scriptSize, m_input.rotateFlip));
        if (m_request.bitmapSubtitlePad.isEmpty())
            return;

        const CaptionPlacing placing(layout, whole, sourceSize());
        // Without a known place, the canvas lies over the picture as the source did.
        QPoint last = placing.alignedOffset();
        QSize lastSize = placing.canvasSize({});
        QStringList x{QString::number(last.x())};
        QStringList y{QString::number(last.y())};
        QStringList width{QString::number(lastSize.width())};
        QStringList height{QString::number(lastSize.height())};
        const bool moves = !keepsWholeUprightPicture(m_input);
        for (std::size_t i = 0; moves && i < m_request.bitmapCaptions.size(); ++i) {
            const BitmapCaption& caption = m_request.bitmapCaptions[i];
            const QSize size = placing.canvasSize(caption.place);
            const QPoint offset = placing.offsetOf(caption.place, size);
            if (i == 0) {
                x = {QString::number(offset.x())};
                y = {QString::number(offset.y())};
                width = {QString::number(size.width())};
                height = {QString::number(size.height())};
            } else {
                // Each caption's place holds from its start until the next one's.
                const QString since = QString("gte(t,%1)*").arg(decimal(caption.start - TimeMargin));
                const auto change = [&since](QStringList& terms, int value, int previous) {
                    if (value != previous)
                        terms << since + QString::number(value - previous);
                };
                change(x, offset.x(), last.x());
                change(y, offset.y(), last.y());
                change(width, size.width(), lastSize.width());
                change(height, size.height(), lastSize.height());
            }
            last = offset;
            lastSize = size;
        }
        const auto expression = [](const QStringList& terms) {
            return escapedForGraph(terms.join('+').replace("+-", "-"));
        };
        // A size that changes is worked out again for each canvas.
        const bool resizes = width.size() > 1 || height.size() > 1;
        const QString canvasChain =
            m_graph.addChain({m_request.bitmapSubtitlePad},
                             {QString("scale=w=%1:h=%2:flags=bicubic%3")
                                  .arg(expression(width), expression(height), resizes ? ":eval=frame" : "")});
        overlay(canvasChain, QString("x=%1:y=%2:eof_action=pass").arg(expression(x), expression(y)));
    }

    void editAndFit()
    {
        const PictureLayout layout = layOut(m_input, m_request.frame, m_canvas);
        const QSize fitted = layout.target.size();
        if (layout.source.size() != sourceSize())
            m_filters << cropFilter(layout.source);

        // The edits run on whichever side of the scaling has fewer pixels.
        const bool shrinks = areaOf(fitted) < areaOf(layout.source.size());
        if (shrinks)
            m_filters << scaleFilter(quarterTurns(m_input.rotateFlip) % 2 ? fitted.transposed() : fitted);
        m_filters << orientationFilters(m_input.rotateFlip) << effectFilters(m_input.effectV)
                  << enhanceFilters(m_input.enhance);
        if (!shrinks)
            m_filters << scaleFilter(fitted);

        addSubtitles(layout);
        if (fitted != m_canvas)
            m_filters << padFilter(m_canvas, layout.target.topLeft());
    }

    void addWatermark()
    {
        const AVWaterMark& mark = m_input.watermark;
        if (mark.file.isEmpty())
            return;

        const double scaleX = double(m_canvas.width()) / m_request.frame.size.width();
        const double scaleY = double(m_canvas.height()) / m_request.frame.size.height();
        const QSize size = QSize(qRound(mark.width * scaleX), qRound(mark.height * scaleY)).expandedTo({1, 1});
        const QString ownSize = QString("scale=ceil(iw*%1):ceil(ih*%2)").arg(decimal(scaleX), decimal(scaleY));
        const double opacity = 1 - std::clamp(mark.transparency, 0, 100) / 100.0;
        const QString source =
            QString("movie=filename=%1:format_opts=%2")
                .arg(escapedForGraph("file:" + mark.file.toString()), escapedForGraph(WatermarkOpenOptions));

        const QString picture =
            m_graph.addChain({}, {source, "trim=end_frame=1", mark.rect().isEmpty() ? ownSize : scaleFilter(size),
                                  "format=rgba", "colorchannelmixer=aa=" + decimal(opacity)});
        overlay(picture, QString::asprintf("x=%d:y=%d", qRound(mark.x * scaleX), qRound(mark.y * scaleY)));
    }

    // Moves the picture sideways, to the right for a positive shift.
    QString addEye(const QString& pad, int shift)
    {
        const QRect kept(std::max(0, -shift), 0, m_canvas.width() - qAbs(shift), m_canvas.height());
        return m_graph.addChain({pad}, {cropFilter(kept), padFilter(m_canvas, {std::max(0, shift), 0})});
    }

    int eyeShift() const
    {
        if (m_input.video3D.depth <= 0)
            return 0;
        const int shift = std::max(2, nearestEven(m_canvas.width() * EyeShiftPerDepth * m_input.video3D.depth));
        return std::min(shift, m_canvas.width() - 2);
    }

    void make3D()
    {
        const int type = m_input.output3DType();
        if (!isSideBySide(type) && !isTopBottom(type) && !isAnaglyph(type))
            return;

        const QStringList copies = {m_graph.newPad(), m_graph.newPad()};
        m_graph.addChain(m_pads, m_filters << "split", copies);
        const int shift = m_input.video3D.swapLeftRight ? -eyeShift() : eyeShift();
        m_pads = {addEye(copies[0], -shift), addEye(copies[1], shift)};
        m_filters = QStringList{isTopBottom(type) ? "vstack" : "hstack"};
        if (isAnaglyph(type))
            m_filters << QString("stereo3d=sbsl:") + AnaglyphNames.at(type - Type3D::FirstAnaglyph);
    }

    void finish()
    {
        // The scaling halves the two eyes of a half-size 3D output, and restores an odd size.
        m_filters << scaleFilter(outputSize(m_input, m_request))
                  << pixelAspectFilter(m_request.renderSize.isEmpty() ? m_request.frame : OutputFrame());
        m_graph.addChain(m_pads, m_filters, {m_request.outputPad});
    }

    const CIInput& m_input;
    const PictureRequest& m_request;
    const QSize m_canvas;
    FilterGraph m_graph;

    // The chain that is still open: where it starts, and its filters so far.
    QStringList m_pads;
    QStringList m_filters;
};

} // namespace

QString pictureGraph(const CIInput& input, const PictureRequest& request)
{
    return GraphBuilder(input, request).build();
}

ScriptPlacing scriptPlacing(const CIInput& input, const PictureRequest& request)
{
    const QSize canvas = evenSize(eyeSize(request));
    return placingOf(layOut(input, request.frame, canvas), wholeLayout(input, request.frame, canvas),
                     request.textSubtitles.scriptSize, input.rotateFlip);
}

QSize outputSize(const CIInput& input, const PictureRequest& request)
{
    const QSize eye = eyeSize(request);
    const int type = input.output3DType();
    return {eye.width() * (type == Type3D::SideBySide ? 2 : 1), eye.height() * (type == Type3D::TopBottom ? 2 : 1)};
}

bool keepsWholeUprightPicture(const CIInput& input)
{
    const QSize source = input.GetFirstEnabledVideoInfo()->size();
    const QRect crop = input.crop.rect() & QRect(QPoint(), source);
    const bool whole = crop.isEmpty() || crop.size() == source;
    const bool fitsOrStretches = input.crop.zoomMode == ZoomMode::Letterbox || input.crop.zoomMode == ZoomMode::Full;
    return whole && fitsOrStretches && quarterTurns(input.rotateFlip) % 2 == 0;
}

bool keepsScriptPlaces(const CIInput& input)
{
    const QSize source = input.GetFirstEnabledVideoInfo()->size();
    const QRect crop = input.crop.rect() & QRect(QPoint(), source);
    return (crop.isEmpty() || crop.size() == source) && quarterTurns(input.rotateFlip) == 0
           && input.rotateFlip.flip == Flip::None;
}

QString pixelAspectFilter(const OutputFrame& frame)
{
    const QSize pixel = frame.pixelAspect();
    return QString::asprintf("setsar=%d/%d:max=65535", pixel.width(), pixel.height());
}

} // namespace Pipeline
