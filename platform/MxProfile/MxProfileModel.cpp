/*
 * Loads the shipped profiles from a JSON resource and keeps them, with the user's after them, as
 * rows of an id and a profile. Lookups turn an index into its id, search the rows for that id and
 * so find the present row, whatever row number the index carries. Adding and deleting go through
 * the begin and end calls of the model, so that attached views follow.
 */
#include "MxProfile/MxProfileModel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

MxProfileItem readProfile(const QJsonValue& json)
{
    MxProfileItem profile;
    profile.setName(json["name"].toString());
    profile.extension = json["extension"].toString();
    profile.formatName = json["format"].toString();
    profile.extraOptions = json["options"].toString();

    const QJsonValue video = json["video"];
    // Without a "video" value the profile is audio only. The reads below then go through undefined
    // values and fall back to empty names and zeros, or -1 for the frame rate.
    profile.audioOnly = video.isUndefined();
    profile.videoCodec = video["codec"].toString();
    profile.videoCodecVariants = video["variants"].toString();
    profile.width = video["width"].toInt();
    profile.height = video["height"].toInt();
    profile.frameRate = video["frameRate"].toInt(-1);
    profile.videoBitRate = video["bitRate"].toInt();
    profile.aspectNum = video["aspect"][0].toInt();
    profile.aspectDen = video["aspect"][1].toInt();

    const QJsonValue stereo = json["3d"];
    profile.output3DType = stereo["type"].toInt();
    profile.depth3D = stereo["depth"].toInt();
    profile.swapLeftRight = stereo["swap"].toBool();

    const QJsonValue audio = json["audio"];
    profile.audioCodec = audio["codec"].toString();
    profile.audioCodecVariants = audio["variants"].toString();
    profile.sampleRate = audio["sampleRate"].toInt();
    profile.audioBitRate = audio["bitRate"].toInt();
    profile.channels = audio["channels"].toInt();
    return profile;
}

} // namespace

MxProfileModel::MxProfileModel(QObject* parent)
    : QAbstractListModel(parent)
{
    QFile file(":/profiles/profiles.json");
    file.open(QIODevice::ReadOnly);
    const QJsonArray shipped = QJsonDocument::fromJson(file.readAll()).array();
    for (const auto& json : shipped)
        append(readProfile(json));
    // Whatever is appended from here on belongs to the user and may be deleted.
    m_shippedCount = int(m_rows.size());
}

int MxProfileModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QModelIndex MxProfileModel::index(int row, int column, const QModelIndex& parent) const
{
    return hasIndex(row, column, parent) ? createIndex(row, column, quintptr(m_rows[row].id)) : QModelIndex();
}

QModelIndex MxProfileModel::sibling(int row, int column, const QModelIndex&) const
{
    return index(row, column);
}

QVariant MxProfileModel::data(const QModelIndex& index, int role) const
{
    const MxProfileItem* profile = profileByModelIndex(index);
    if (profile && (role == Qt::DisplayRole || role == Qt::ToolTipRole))
        return profile->name();
    return {};
}

QModelIndex MxProfileModel::indexByName(const QString& name) const
{
    // An empty model or a name without a match gives an invalid index through value(0).
    return match(index(0), Qt::DisplayRole, name, 1, Qt::MatchExactly).value(0);
}

MxProfileItem* MxProfileModel::profileByModelIndex(const QModelIndex& index) const
{
    const int row = rowOf(index);
    return row < 0 ? nullptr : m_rows[row].profile.get();
}

MxProfileModelItem* MxProfileModel::modelItemByModelIndexID(int id) const
{
    // An unknown id gives row -1, for which index() is invalid and the answer null.
    return profileByModelIndex(index(rowOfId(id)));
}

int MxProfileModel::rowOf(const QModelIndex& index) const
{
    // An invalid index has no model, so it gets -1 here just as an index of another model does.
    return index.model() == this ? rowOfId(int(index.internalId())) : -1;
}

QModelIndex MxProfileModel::addUserProfile(const MxProfileItem& profile)
{
    // New rows go to the end, which keeps the shipped ones in the first m_shippedCount rows, as
    // deleteUserProfile() relies on.
    const int row = rowCount();
    beginInsertRows({}, row, row);
    append(profile);
    endInsertRows();
    return index(row);
}

bool MxProfileModel::deleteUserProfile(const QModelIndex& index)
{
    const int row = rowOf(index);
    // The -1 of an unknown profile is below the count too, so one comparison refuses both. With 5
    // shipped profiles, rows -1 to 4 are refused and row 5 is the first that may go.
    if (row < m_shippedCount)
        return false;

    emit userprofileDelete(index);
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
    return true;
}

int MxProfileModel::rowOfId(int id) const
{
    const auto found = std::find_if(m_rows.begin(), m_rows.end(), [id](const Row& row) { return row.id == id; });
    return found == m_rows.end() ? -1 : int(found - m_rows.begin());
}

void MxProfileModel::append(const MxProfileItem& profile)
{
    // Each profile is an object of its own on the heap, so a pointer from profileByModelIndex()
    // stays good when the vector grows or other rows go.
    m_rows.push_back({m_nextId++, std::make_unique<MxProfileItem>(profile)});
}
