/*
 * Checks a source's enabled streams against an output format and returns the text of the first
 * rule that it breaks. The occasion changes only the wording, never the outcome, and the caller
 * fills in the source's name.
 */
#include "MxVideoEditor/model/ProfileRules.h"

#include "FfmpegWrapper/CIInput.h"
#include "MxVideoEditor/model/MxMediaInputItem.h"

QString ProfileRules::refusal(const CIInput& input, const Format& format, Occasion occasion)
{
    // Null when there is no enabled stream of that kind, so a disabled stream counts as missing.
    const AVVideoInfo* video = input.GetFirstEnabledVideoInfo();
    const AVAudioInfo* audio = input.GetFirstEnabledAudioInfo();
    const bool choosing = occasion == Occasion::ChoosingProfile;

    // The comparisons are exact: the extension needs its dot and lower case. An ".mp4" format is
    // held to this rule only with the format name "psp", an ".mtv" one always.
    const bool needsBoth = (format.extension == ".mp4" && format.formatName == "psp") || format.extension == ".mtv";
    if (needsBoth && !(video && audio)) {
        return MxMediaInputItem::tr("\"%1\" doesn't have a video stream or audio stream, so it can't be converted with "
                                    "PSP/PS3 mp4 or mtv profiles.");
    }
    if (audio && audio->codecName == "wmapro_dmo" && format.channels == 1) {
        if (choosing) {
            // These texts are the keys of their translations, so a changed wording needs its
            // translation entry changed too.
            return MxMediaInputItem::tr(
                "For \"%1\", its current audio stream codec is wmapro_dmo and its channel is 5.1 Channels, you cannot "
                "specify 1 Channel with the profile output audio.Please click \"Settings\" button and make sure the "
                "\"Channels\" option is not 1 Channel.");
        }
        return MxMediaInputItem::tr(
            "For \"%1\", its current audio stream codec is wmapro_dmo and its channel is 5.1 Channels, you cannot "
            "specify 1 Channel with the profile output audio. Please click Settings and make sure the Channel is not 1 "
            "Channel.");
    }
    if (format.extension == ".dv" && !video) {
        return MxMediaInputItem::tr(
            "The file \"%1\" doesn't have video stream, DV Profile needs video stream exsiting, "
            "so it can't be converted.");
    }
    // Comes last, so a source without audio gets the message about both streams if the format
    // needs both.
    if (format.audioOnly && !audio) {
        if (choosing) {
            return MxMediaInputItem::tr(
                "\"%1\" doesn't have a audio stream, so it cann't be converted with a audio output profile.");
        }
        return MxMediaInputItem::tr(
            "\"%1\" doesn't have a audio stream, so it can't be converted with a audio output profile.");
    }
    return {};
}
