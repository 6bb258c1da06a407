// A host's own names that the library's internals have too: a resource file named profiles.qrc, whose initialiser is
// qInitResources_profiles(), and a reader of its own CUE sheets. The library keeps to its own.

#include <QFile>
#include <QStringList>

QStringList readCueSheet(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split('\n') : QStringList();
}

bool hostResourcesAreThere()
{
    return QFile::exists(":/consumer/profiles/host.txt") && !readCueSheet(":/consumer/profiles/host.txt").isEmpty();
}
