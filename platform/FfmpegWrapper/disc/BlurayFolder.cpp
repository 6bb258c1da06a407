/*
 * Opens a disc with libbluray through file callbacks of its own instead of the library's access to
 * the file system. The library gets a QFile wrapped in a BD_FILE_H for each table it asks for, and
 * a refusal for other names and for folders. The handle owns the QFile until the library closes
 * it.
 */
#include "FfmpegWrapper/disc/BlurayFolder.h"

#include "FfmpegWrapper/DiscPaths.h"

#include <QFileInfo>

#include <cstdio>
#include <libbluray/bluray.h>
#include <libbluray/filesystem.h>
#include <libbluray/log_control.h>

namespace Engine {

namespace {

QFile& fileOf(BD_FILE_H* handle)
{
    return *static_cast<QFile*>(handle->internal);
}

int64_t seekFile(BD_FILE_H* handle, int64_t offset, int32_t origin)
{
    QFile& file = fileOf(handle);
    // An origin other than the start or the current place counts from the end: -10 in a file of
    // 100 bytes leads to 90.
    if (origin != SEEK_SET)
        offset += origin == SEEK_CUR ? file.pos() : file.size();
    return offset >= 0 && file.seek(offset) ? offset : -1;
}

BD_FILE_H* openFile(void* root, const char* relativePath)
{
    const QString name = QString::fromLatin1(relativePath);
    // The names are tested as the library writes them; DiscPaths then looks for the file on the
    // disc.
    if (name != "BDMV/index.bdmv" && !name.endsWith(".mpls") && !name.endsWith(".clpi"))
        return nullptr;
    auto file = std::make_unique<QFile>(DiscPaths::find(*static_cast<const QString*>(root), name));
    if (!QFileInfo(*file).isFile() || !file->open(QIODevice::ReadOnly))
        return nullptr;

    auto* handle = new BD_FILE_H{};
    handle->internal = file.release();
    handle->seek = seekFile;
    handle->tell = [](BD_FILE_H* self) -> int64_t { return fileOf(self).pos(); };
    handle->eof = [](BD_FILE_H* self) -> int { return fileOf(self).atEnd(); };
    handle->read = [](BD_FILE_H* self, uint8_t* buffer, int64_t size) -> int64_t {
        return size > 0 ? fileOf(self).read(reinterpret_cast<char*>(buffer), size) : 0;
    };
    // Frees both objects that openFile() let go of.
    handle->close = [](BD_FILE_H* self) {
        delete &fileOf(self);
        delete self;
    };
    return handle;
}

// Playlists are asked for by number, so the library needs no listing.
BD_DIR_H* openNoFolder(void*, const char*)
{
    return nullptr;
}

} // namespace

BlurayFolder::BlurayFolder(QString root)
    : m_root(std::move(root))
    , m_handle(nullptr, bd_close)
{
    silenceLibbluray();
    m_handle.reset(bd_init());
    // The library keeps the address of m_root for its callbacks. The object must therefore stay in
    // place, and m_root is declared before m_handle so that it outlives bd_close.
    if (m_handle && !bd_open_files(m_handle.get(), &m_root, openNoFolder, openFile))
        m_handle.reset();
}

void silenceLibbluray()
{
    // The mask alone is not enough: the first message sets it afresh.
    [[maybe_unused]] static const bool once = (bd_set_debug_handler([](const char*) {}), true);
}

} // namespace Engine
