/*
 * Builds a VIDEO_TS folder with ffmpeg, spumux and dvdauthor, which work on files in a temporary
 * folder. describeTitleSet() does two things at once: it returns the XML of a set, and on the way
 * has makeVob() write the video files that the XML names. So dvdauthor can run only when the
 * description is finished. Its output is then copied to the root.
 */
#include "support/TestDiscs.h"

#include "support/TestMain.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTime>

namespace TestSupport {

namespace {

constexpr QSize FrameSize(352, 288);
constexpr QSize SubtitleFrame(720, 576);

// The authoring programs take their input from a description whose paths are relative to the work folder.
void runAuthoringProgram(const QString& folder, const QString& program, const QStringList& arguments,
                         const QString& input = QProcess::nullDevice(), const QString& output = QProcess::nullDevice())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Tells the programs the television standard, which the descriptions leave out.
    environment.insert("VIDEO_FORMAT", "PAL");
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(input);
    process.setStandardOutputFile(output);
    process.start(program, arguments);
    // The -1 waits without a limit. A program that cannot be started ends up here too.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qFatal("%s\n%s", qPrintable(program), process.readAllStandardError().constData());
}

QString timeText(double seconds)
{
    // 1.5 becomes "00:00:01.500".
    return QTime(0, 0).addMSecs(qRound(seconds * 1000)).toString("hh:mm:ss.zzz");
}

void addSubtitles(const QString& folder, const QString& plain, const QString& target,
                  const QList<DiscSubtitle>& subtitles)
{
    QImage picture(SubtitleFrame, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // This frame is larger than the video's, but the place is a fraction of it: 120 x 96 pixels at
    // (301, 442).
    QRect box({}, SubtitleFrame / 6);
    box.moveCenter(QPoint(SubtitleX * SubtitleFrame.width(), SubtitleY * SubtitleFrame.height()));
    // The painter is a temporary, so it has finished before the picture is saved. Hard edges
    // matter, as a DVD subtitle has no more than four colours.
    QPainter(&picture).fillRect(box, SubtitleColour);
    picture.save(folder + "/subtitle.png");

    QString description = "<subpictures><stream>";
    for (const DiscSubtitle& subtitle : subtitles) {
        description += QString(R"(<spu image="subtitle.png" start="%1" end="%2" force="%3"/>)")
                           .arg(timeText(subtitle.start), timeText(subtitle.end), subtitle.forced ? "yes" : "no");
    }
    writeFile(folder + "/subtitles.xml", description.toUtf8() + "</stream></subpictures>");
    // spumux reads the plain video from its standard input, and writes it with the subtitles to
    // its standard output.
    runAuthoringProgram(folder, "spumux", {"subtitles.xml"}, plain, target);
}

// Answers the name of the file in the work folder.
QString makeVob(const QString& folder, const DiscClip& source, const DvdTitle& title)
{
    Clip clip = source.clip;
    clip.size = FrameSize;
    clip.frameRate = 25;
    // A chapter can only begin with a group of pictures, so one begins every second. Frames are padded to more
    // than a sector, as on any real disc, or they would be stored far ahead of their sound and subtitles.
    clip.options =
        QString("-f dvd -muxrate 10080k -packetsize 2048 -c:v mpeg2video -aspect 4:3 -bf 2 -g 25 -flags +cgop "
                "-sc_threshold 1000000000 -force_key_frames expr:gte(t,n_forced) "
                "-b:v 500k -minrate 500k -maxrate 500k -bufsize 100k -c:a ac3 -b:a 96k")
            .split(' ');
    // The options added from here on come after those above, and the last value of an option
    // counts.
    if (title.openGroups)
        clip.options << QStringList{"-flags", "-cgop", "-bf", "4"};
    // The multiplexer stores a picture as early as the decoder's buffer can take it.
    if (title.picturesAhead)
        clip.options << QStringList{"-bufsize", "1835k"};

    // Each clip leaves at least one more file in the folder, so counting its entries gives a name
    // not used before.
    const QString name = QString("clip%1.mpg").arg(QDir(folder).count());
    if (source.subtitles.isEmpty())
        makeClip(folder + '/' + name, clip);
    else
        addSubtitles(folder, makeClip(folder + "/plain.mpg", clip), folder + '/' + name, source.subtitles);
    return name;
}

QString describeTitleSet(const QString& folder, const DvdTitleSet& set)
{
    QString chains;
    bool subtitled = false;
    for (const DvdTitle& title : set.titles) {
        chains += "<pgc>";
        // Further chapters go to the first clip only. One at second 1 gives "0,00:00:01.000".
        QString chapters = "0";
        for (const int second : title.chapters)
            chapters += ',' + timeText(second);
        for (const DiscClip& clip : title.clips) {
            chains += QString(R"(<vob file="%1" chapters="%2"/>)").arg(makeVob(folder, clip, title), chapters);
            chapters = "0";
            subtitled = subtitled || !clip.subtitles.isEmpty();
        }
        chains += "</pgc>";
    }

    QString streams;
    // The streams are declared for the whole set, so its first clip stands for the others.
    // Languages beyond the tones are left out.
    for (const QString& language : set.languages.mid(0, set.titles.first().clips.first().clip.tones.size()))
        streams += QString(R"(<audio lang="%1"/>)").arg(language);
    if (subtitled)
        streams += R"(<subpicture lang="en"/>)";
    // The streams stand before the titles, though the loop has to end before it is known whether
    // there are subtitles.
    return "<titleset><titles>" + streams + chains + "</titles></titleset>";
}

} // namespace

QString makeDvd(const QString& root, const QList<DvdTitleSet>& titleSets)
{
    const QString folder = newFolder();
    QString description = "<dvdauthor><vmgm/>";
    for (const DvdTitleSet& set : titleSets)
        description += describeTitleSet(folder, set);
    writeFile(folder + "/disc.xml", description.toUtf8() + "</dvdauthor>");
    runAuthoringProgram(folder, "dvdauthor", {"-o", "disc", "-x", "disc.xml"});

    const QFileInfoList files = QDir(folder + "/disc/VIDEO_TS").entryInfoList(QDir::Files);
    for (const QFileInfo& file : files)
        writeFile(root + "/VIDEO_TS/" + file.fileName(), readFile(file.filePath()));
    return root;
}

} // namespace TestSupport
