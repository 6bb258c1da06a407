/*
 * Multiplies a profile into one copy for each pair of codecs: two video and three audio codecs
 * give six.
 */
#include "MxVideoEditor/loading/ProfileVariants.h"

#include <QStringList>

namespace {

// Keeps what stands before the first '$' of each entry, so "a$1,b$2" gives "a" and "b". Splitting
// an empty text still gives one empty entry, so profileVariants() answers at least one copy.
QStringList codecsOf(const QString& variants)
{
    QStringList codecs = variants.split(',');
    for (QString& entry : codecs)
        entry = entry.section('$', 0, 0);
    return codecs;
}

} // namespace

QList<MxProfileItem> profileVariants(const MxProfileItem& profile)
{
    QList<MxProfileItem> variants;
    for (const QString& videoCodec : codecsOf(profile.videoCodecVariants)) {
        for (const QString& audioCodec : codecsOf(profile.audioCodecVariants)) {
            MxProfileItem& variant = variants.emplace_back(profile);
            variant.videoCodec = videoCodec;
            variant.audioCodec = audioCodec;
        }
    }
    return variants;
}
