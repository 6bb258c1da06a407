/*
 * Reduces a stream's display matrix to quarter turns and a mirroring, and writes these as an
 * FFmpeg filter chain.
 */
#include "FfmpegWrapper/source/Orientation.h"

#include "FfmpegWrapper/source/AvTypes.h"

#include <array>
#include <cmath>
#include <cstring>

extern "C" {
#include <libavutil/display.h>
}

namespace Engine {

Orientation Orientation::of(const AVStream& stream)
{
    std::array<int32_t, 9> matrix{};
    size_t size = 0;
    const uint8_t* data = av_stream_get_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    if (!data || size < sizeof matrix)
        return {};
    std::memcpy(matrix.data(), data, sizeof matrix);

    // A negative determinant means mirroring, which has to be undone before the angle is read.
    const bool mirrored = double(matrix[0]) * matrix[4] < double(matrix[1]) * matrix[3];
    av_display_matrix_flip(matrix.data(), mirrored, 0);
    const double degrees = -av_display_rotation_get(matrix.data());
    if (std::isnan(degrees))
        return {};
    // Adding 4 keeps the remainder from being negative: -90 degrees gives -1, then 3.
    return {int(std::lround(degrees / 90) + 4) % 4, mirrored};
}

QString Orientation::filter() const
{
    static constexpr std::array Turns{"null", "transpose=clock", "hflip,vflip", "transpose=cclock"};
    return QString(Turns[quarterTurns]) + (mirrored ? ",hflip" : "");
}

} // namespace Engine
