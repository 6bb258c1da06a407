/*
 * Turns a text subtitle stream into a script held in memory, and that script into the bytes of a
 * Matroska file. read() drains the demuxer through a decoder and gathers the header, the lines and
 * the fonts. file() then writes them with FFmpeg's muxer into a memory buffer. When a placing
 * moves the places that lines name, file() first has measuredLines() draw those lines with libass
 * to learn their extents, and rewrites each text from the result. Both work on copies of the
 * lines, so one script can be written again with another placing.
 */
#include "FfmpegWrapper/source/SubtitleScript.h"

#include "FfmpegWrapper/source/Captions.h"
#include "FfmpegWrapper/source/Decoder.h"

#include <QScopeGuard>

#include <ass/ass.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

namespace Engine {
namespace {

// The only time base that Matroska files are written with.
constexpr AVRational Milliseconds = {1, 1000};

// Either sign is enough: an attachment of type "font/ttf" counts even when its codec is unknown,
// and one with a TTF or OTF codec counts without any type.
bool isFont(const AVStream& attachment)
{
    const AVCodecID codec = attachment.codecpar->codec_id;
    const AVDictionaryEntry* type = av_dict_get(attachment.metadata, "mimetype", nullptr, 0);
    return codec == AV_CODEC_ID_TTF || codec == AV_CODEC_ID_OTF || (type && QByteArray(type->value).contains("font"));
}

// A missing entry gives an empty array, so callers need no check for null.
QByteArray metadataOf(const AVStream& stream, const char* key)
{
    const AVDictionaryEntry* entry = av_dict_get(stream.metadata, key, nullptr, 0);
    return entry ? QByteArray(entry->value) : QByteArray();
}

// The filter that draws subtitles keeps the renderer's messages to itself as well.
void ignoreMessage(int /*level*/, const char* /*format*/, va_list /*arguments*/, void* /*data*/) {}

// The renderer's pictures are larger than what they paint.
QRect paintedArea(const ASS_Image& image)
{
    // libass keeps the alpha in the lowest byte of the colour, and inverted: 0xffffff00 is opaque
    // white, while 0x000000ff paints nothing at all.
    constexpr quint32 Transparent = 0xff;
    if ((image.color & Transparent) == Transparent)
        return {};
    QRect painted;
    for (int y = 0; y < image.h; ++y) {
        // Rows lie stride bytes apart, which can be more than the width; only the first w bytes of
        // a row belong to the picture.
        const std::span row(image.bitmap + qsizetype(y) * image.stride, image.w);
        const auto first = std::find_if(row.begin(), row.end(), [](unsigned char alpha) { return alpha > 0; });
        if (first == row.end())
            continue;
        // Searching backwards makes rend() - last the index just after the last painted pixel. In
        // a row of 10 with pixels 3 to 6 painted, that is 7, and the width is 7 - 3 = 4.
        const auto last = std::find_if(row.rbegin(), row.rend(), [](unsigned char alpha) { return alpha > 0; });
        painted |= QRect(int(first - row.begin()), y, int(row.rend() - last - (first - row.begin())), 1);
    }
    // A picture without a painted pixel stays a null rectangle here, which adds nothing when the
    // caller unites the areas.
    return painted.translated(image.dst_x, image.dst_y);
}

} // namespace

std::optional<SubtitleScript> SubtitleScript::read(Demuxer& demuxer, const AVSubtitleInfo& info)
{
    const AVStream* stream = demuxer.select(info);
    const auto decoder = stream ? Decoder::open(*stream) : nullptr;
    if (!decoder)
        return std::nullopt;

    SubtitleScript script;
    const AVCodecContext& context = decoder->context();
    // Text decoders set up this ASS header when they are opened, so it is there before the first
    // packet. It is copied because it belongs to the decoder's context.
    script.m_header = QByteArray(reinterpret_cast<const char*>(context.subtitle_header), context.subtitle_header_size);
    script.m_size = scriptSizeOf(context);
    const int fields = Pipeline::fieldsBeforeText(script.m_header);
    // Attachments are streams without packets: their content is the extradata. The file name and
    // type are kept because file() has to write them back as tags.
    for (const AVStream* attachment : std::span(demuxer.context().streams, demuxer.context().nb_streams)) {
        const AVCodecParameters& codec = *attachment->codecpar;
        if (codec.codec_type != AVMEDIA_TYPE_ATTACHMENT || !isFont(*attachment))
            continue;
        script.m_attachments.push_back(
            {codec.codec_id, QByteArray(reinterpret_cast<const char*>(codec.extradata), codec.extradata_size),
             metadataOf(*attachment, "filename"), metadataOf(*attachment, "mimetype")});
    }

    while (const PacketPtr packet = demuxer.read()) {
        const auto subtitle = decoder->decodeSubtitle(*packet);
        if (!subtitle || packet->pts == AV_NOPTS_VALUE)
            continue;
        // From seconds to whole milliseconds: 12.3456 becomes 12346. The display time added below
        // is in milliseconds already.
        const qint64 start = qRound64(demuxer.positionOf(packet->pts, *stream) * Milliseconds.den);
        const qint64 end = start + subtitle->end_display_time;
        for (const AVSubtitleRect* rect : std::span(subtitle->rects, subtitle->num_rects)) {
            // Bitmap subtitles have no ASS text. A line that is over before the source begins is
            // dropped.
            if (!rect->ass || end <= 0)
                continue;
            // A line that starts before the source is cut, not moved: from -500 to 1500 it becomes
            // 0 with a duration of 1500.
            const qint64 shown = std::max<qint64>(0, start);
            script.m_lines.push_back({shown, end - shown, QByteArray(rect->ass), fields, {}});
            script.m_namesPlaces = script.m_namesPlaces || Pipeline::namesPlaces(script.m_lines.back());
        }
    }
    // An interruption may end the loop just as the end of the stream does, and a script with only
    // some of its lines must not pass for a whole one.
    if (demuxer.isInterrupted())
        return std::nullopt;
    return script;
}

// Each placed line is drawn alone, in the middle, by the renderer that the filter uses, with the same fonts, at the
// scale at which the filter draws it on the picture: the script in playSize, on a frame of the picture's pixels. The
// renderer leaves out what lies beyond its frame, so the frame and the script's size are both made larger alike, which
// keeps a unit of the script as many pixels across and down, and holds a line that is wider than the picture.
std::vector<Pipeline::ScriptLine> SubtitleScript::measuredLines(const Pipeline::ScriptPlacing& placing) const
{
    // A picture of 1920x1080 gets a frame of 5760x3240, and a script size of 384x288 becomes
    // 1152x864. A unit is 5 pixels across either way: 1920 / 384 or 5760 / 1152.
    constexpr int Room = 3;
    // Each early return below hands back this copy with the extents not measured, so a failure of
    // the renderer does not lose the lines.
    std::vector<Pipeline::ScriptLine> lines = m_lines;
    const QSize picture = placing.picture.isEmpty() ? placing.playSize : placing.picture;
    if (placing.playSize.isEmpty() || picture.isEmpty())
        return lines;

    ASS_Library* library = ass_library_init();
    if (!library)
        return lines;
    // The guards run in reverse order of declaration, so the track and the renderer go before the
    // library that they depend on.
    const auto freeLibrary = qScopeGuard([library] { ass_library_done(library); });
    ass_set_message_cb(library, ignoreMessage, nullptr);
    for (const Attachment& font : m_attachments)
        ass_add_font(library, font.fileName.constData(), font.data.constData(), int(font.data.size()));
    const QSize size = placing.playSize * Room;
    QByteArray width = "PlayResX=" + QByteArray::number(size.width());
    QByteArray height = "PlayResY=" + QByteArray::number(size.height());
    // The list ends with a null pointer. It has to be set before the header is processed, since
    // that is when libass applies it over the header's own PlayResX and PlayResY.
    std::array<char*, 3> overrides = {width.data(), height.data(), nullptr};
    ass_set_style_overrides(library, overrides.data());

    ASS_Renderer* renderer = ass_renderer_init(library);
    if (!renderer)
        return lines;
    const auto freeRenderer = qScopeGuard([renderer] { ass_renderer_done(renderer); });
    const QSize frame = picture * Room;
    ass_set_frame_size(renderer, frame.width(), frame.height());
    ass_set_fonts(renderer, nullptr, nullptr, ASS_FONTPROVIDER_AUTODETECT, nullptr, 1);

    ASS_Track* track = ass_new_track(library);
    if (!track)
        return lines;
    const auto freeTrack = qScopeGuard([track] { ass_free_track(track); });
    QByteArray header = m_header;
    ass_process_codec_private(track, header.data(), int(header.size()));
    // With this check on, libass skips a chunk whose ReadOrder it has already taken.
    ass_set_check_readorder(track, 0);

    // In pixels of the picture, and then in units of the size in which the script is drawn on it.
    const QPointF middle(frame.width() / 2.0, frame.height() / 2.0);
    // With a script 384 wide on a picture 1920 wide this is 0.2, so an extent of 500 pixels
    // becomes 100 units.
    const double unitsAcross = double(placing.playSize.width()) / picture.width();
    const double unitsDown = double(placing.playSize.height()) / picture.height();
    for (Pipeline::ScriptLine& line : lines) {
        if (!Pipeline::anchorOf(line))
            continue;
        QByteArray alone = Pipeline::lineAt(line, QPointF(size.width() / 2.0, size.height() / 2.0));
        // At least 2, so that half of it is a time inside the line. The line is drawn halfway
        // through because one that fades in is still transparent at 0 and would measure as empty.
        const long long duration = std::max<qint64>(line.duration, 2);
        // Every line is given the start 0, so the one before would be drawn along with this one if
        // it stayed in the track.
        ass_flush_events(track);
        ass_process_chunk(track, alone.data(), int(alone.size()), 0, duration);
        QRect covered;
        // The list holds separate pictures for the letters, outlines and shadows, whose areas are
        // united. It belongs to the renderer and is not freed here.
        for (const ASS_Image* image = ass_render_frame(renderer, track, duration / 2, nullptr); image;
             image = image->next) {
            covered |= paintedArea(*image);
        }
        // The line was placed in the middle, so its extent is now relative to its own place: a
        // left edge at 2780 in a frame 5760 wide gives -100.
        const QRectF extent = QRectF(covered).translated(-middle);
        line.extent = QRectF(extent.x() * unitsAcross, extent.y() * unitsDown, extent.width() * unitsAcross,
                             extent.height() * unitsDown);
    }
    return lines;
}

QByteArray SubtitleScript::file(const Pipeline::ScriptPlacing* placing) const
{
    AVFormatContext* copy = nullptr;
    if (avformat_alloc_output_context2(&copy, nullptr, "matroska", nullptr) < 0)
        return {};
    // On an early return the memory buffer may still be open and has to be closed and freed before
    // the context. After a success pb is null and only the context is left.
    const auto close = qScopeGuard([copy] {
        if (copy->pb) {
            uint8_t* buffer = nullptr;
            avio_close_dyn_buf(copy->pb, &buffer);
            av_free(buffer);
        }
        avformat_free_context(copy);
    });

    // Decoders turn every kind of text subtitle into ASS, whose lines are just what Matroska stores.
    AVStream* captions = avformat_new_stream(copy, nullptr);
    captions->time_base = Milliseconds;
    AVCodecParameters& codec = *captions->codecpar;
    codec.codec_type = AVMEDIA_TYPE_SUBTITLE;
    codec.codec_id = AV_CODEC_ID_ASS;
    codec.extradata_size = int(m_header.size());
    // FFmpeg expects zeroed padding after extradata, and frees the block with the stream, so it
    // has to come from its own allocator.
    codec.extradata = static_cast<uint8_t*>(av_mallocz(m_header.size() + AV_INPUT_BUFFER_PADDING_SIZE));
    std::copy_n(m_header.constData(), m_header.size(), codec.extradata);
    // The fonts come after the captions, which keeps the captions at index 0, the stream that a
    // new packet names by default.
    for (const Attachment& font : m_attachments) {
        AVStream* stream = avformat_new_stream(copy, nullptr);
        AVCodecParameters& parameters = *stream->codecpar;
        parameters.codec_type = AVMEDIA_TYPE_ATTACHMENT;
        parameters.codec_id = font.codec;
        parameters.extradata_size = int(font.data.size());
        parameters.extradata = static_cast<uint8_t*>(av_mallocz(font.data.size() + AV_INPUT_BUFFER_PADDING_SIZE));
        std::copy_n(font.data.constData(), font.data.size(), parameters.extradata);
        av_dict_set(&stream->metadata, "filename", font.fileName.constData(), 0);
        av_dict_set(&stream->metadata, "mimetype", font.mimeType.constData(), 0);
    }

    if (avio_open_dyn_buf(&copy->pb) < 0 || avformat_write_header(copy, nullptr) < 0)
        return {};
    // Drawing every placed line is costly, so it is done only if a placing is given, some line
    // names a place and the placing would move it.
    const bool places = placing && m_namesPlaces && !placing->keepsPlaces();
    const std::vector<Pipeline::ScriptLine> lines = places ? measuredLines(*placing) : m_lines;
    for (const Pipeline::ScriptLine& line : lines) {
        // The packet below only borrows these bytes, so the text is declared before it and
        // outlives it.
        QByteArray text = places ? Pipeline::placedLine(line, *placing) : line.text;
        const PacketPtr packet(av_packet_alloc());
        packet->data = reinterpret_cast<uint8_t*>(text.data());
        packet->size = int(text.size());
        packet->pts = packet->dts = line.start;
        packet->duration = line.duration;
        if (av_write_frame(copy, packet.get()) < 0)
            return {};
    }
    if (av_write_trailer(copy) < 0)
        return {};
    uint8_t* buffer = nullptr;
    const int size = avio_close_dyn_buf(copy->pb, &buffer);
    // Closing has handed the buffer over to this function, so the guard must not close it again.
    copy->pb = nullptr;
    QByteArray bytes(reinterpret_cast<const char*>(buffer), size);
    av_free(buffer);
    return bytes;
}

} // namespace Engine
