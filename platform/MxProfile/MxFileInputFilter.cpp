/*
 * Holds a list of extensions and answers whether a suffix is one of them, ignoring letter case.
 */
#include "MxProfile/MxFileInputFilter.h"

// The literals join into one string before split(), so each line but the last must end in a space,
// or two extensions would run together.
MxFileInputFilter::MxFileInputFilter()
    : m_extensions(
        QString("3g2 3gp asf avi dat divx dv f4v flv m2t m2ts m2v m4v mkv mod mov mp4 mpeg mpg mts mxf ogm ogv "
                "qt rm rmvb tod ts vob webm wmv wtv "
                "aac ac3 aif aiff amr ape au caf dts eac3 flac m4a m4b mka mp2 mp3 oga ogg opus ra tta wav wma wv "
                "cue")
            .split(' '))
{}

MxFileInputFilter::MxFileInputFilter(QStringList extensions)
    : m_extensions(std::move(extensions))
{}

bool MxFileInputFilter::isInputFileExtSupported(const QString& suffix) const
{
    return m_extensions.contains(suffix, Qt::CaseInsensitive);
}
