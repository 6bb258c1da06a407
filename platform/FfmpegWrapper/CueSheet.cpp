#include "FfmpegWrapper/CueSheet.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <uchardet/uchardet.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <type_traits>

namespace {

constexpr qint64 LargestSheet = 1024 * 1024;
constexpr double FramesPerSecond = 75;

// Sheets do not say which one they use. These are tried after the one that the text suggests, the most common first.
constexpr std::array LegacyEncodings{"windows-1252", "windows-1251", "windows-1250", "GB18030",
                                     "Shift_JIS",    "Big5",         "windows-949"};

// Quotes inside a text are not escaped, so it runs from the first to the last.
QString unquoted(const QString& text)
{
    const qsizetype last = text.lastIndexOf('"');
    if (!text.startsWith('"'))
        return text;
    return last > 0 ? text.mid(1, last - 1) : text.mid(1);
}

class Parser
{
public:
    QList<CueTrack> parse(const QString& text)
    {
        static const QRegularExpression command(R"((*ANYCRLF)^\h*(\w+)\h+(.*)$)", QRegularExpression::MultilineOption);
        for (auto lines = command.globalMatch(text); lines.hasNext();) {
            const QRegularExpressionMatch line = lines.next();
            read(line.captured(1).toUpper(), line.captured(2).trimmed());
        }
        endTrack();
        return m_tracks;
    }

private:
    void read(const QString& command, const QString& argument)
    {
        if (command == "FILE") {
            readFile(argument);
        } else if (command == "TRACK") {
            endTrack();
            m_track = {{}, {}, m_albumPerformer};
            m_inTrack = true;
            m_isAudio = argument.contains("AUDIO", Qt::CaseInsensitive);
        } else if (command == "INDEX") {
            readIndex(argument);
        } else if (command == "TITLE") {
            m_track.title = unquoted(argument);
        } else if (command == "PERFORMER") {
            (m_inTrack ? m_track.performer : m_albumPerformer) = unquoted(argument);
        }
    }

    void readFile(const QString& argument)
    {
        // The last word is the file's type.
        m_fileName = argument.startsWith('"') ? unquoted(argument) : argument.left(argument.lastIndexOf(' ')).trimmed();
        m_fileName.replace('\\', '/');
    }

    // A track belongs to the file in which it starts, also when its gap lies in the file before.
    void readIndex(const QString& argument)
    {
        static const QRegularExpression start(R"(^0?1\h+([0-9]{1,5}):([0-9]{1,2}):([0-9]{1,2})(?![0-9]))");
        const QRegularExpressionMatch time = start.match(argument);
        if (!time.hasMatch())
            return;
        m_track.fileName = m_fileName;
        m_track.start =
            time.captured(1).toInt() * 60 + time.captured(2).toInt() + time.captured(3).toInt() / FramesPerSecond;
    }

    void endTrack()
    {
        if (m_isAudio && !m_track.fileName.isEmpty())
            m_tracks.append(m_track);
    }

    QList<CueTrack> m_tracks;
    CueTrack m_track;
    QString m_fileName;
    QString m_albumPerformer;
    bool m_inTrack = false;
    bool m_isAudio = false;
};

std::optional<QString> decodeUnicode(const QByteArray& bytes)
{
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(marked.value_or(QStringConverter::Utf8));
    const QString text = decoder.decode(bytes);
    return marked || !decoder.hasError() ? std::optional(text) : std::nullopt;
}

// What the text of the whole sheet suggests; empty when the detector has no answer.
QByteArray detectedEncoding(const QByteArray& bytes)
{
    const std::unique_ptr<std::remove_pointer_t<uchardet_t>, decltype(&uchardet_delete)> detector(uchardet_new(),
                                                                                                  uchardet_delete);
    if (!detector || uchardet_handle_data(detector.get(), bytes.constData(), size_t(bytes.size())) != 0)
        return {};
    uchardet_data_end(detector.get());
    return uchardet_get_charset(detector.get());
}

// The detector reads the sheet as a whole and is mostly right, but a short text misleads it. File names that are more
// than ASCII are surer: only the right encoding names a file that exists. So an encoding in which more of the files
// exist wins, and among those that find as many, the detector's answer.
QList<CueTrack> parseLegacy(const QByteArray& bytes, const QDir& folder)
{
    QList<QByteArray> encodings{LegacyEncodings.begin(), LegacyEncodings.end()};
    if (const QByteArray detected = detectedEncoding(bytes);
        !detected.isEmpty() && QStringDecoder(detected.constData()).isValid())
        encodings.prepend(detected);

    const auto exists = [&](const CueTrack& track) { return folder.exists(track.fileName); };
    QList<CueTrack> best;
    qsizetype mostFound = -1;
    for (const QByteArray& encoding : std::as_const(encodings)) {
        QStringDecoder decoder(encoding.constData());
        const QList<CueTrack> tracks =
            Parser().parse(decoder.isValid() ? decoder.decode(bytes) : QString::fromLatin1(bytes));
        const qsizetype found = std::count_if(tracks.begin(), tracks.end(), exists);
        if (found > mostFound) {
            best = tracks;
            mostFound = found;
        }
    }
    return best;
}

} // namespace

QList<CueTrack> readCueSheet(const QString& path)
{
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || info.size() > LargestSheet || !file.open(QIODevice::ReadOnly))
        return {};

    // No file name can hold a zero, and Qt warns of one that does.
    const QByteArray bytes = file.readAll();
    if (std::optional<QString> text = decodeUnicode(bytes))
        return Parser().parse(text->remove(QChar::Null));
    return parseLegacy(QByteArray(bytes).replace('\0', ""), info.dir());
}
