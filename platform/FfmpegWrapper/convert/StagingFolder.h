#pragma once

#include <QByteArray>

namespace Engine::StagingFolder {

// The folders in which results grow are named ".converting-" and six letters or digits, and hold a file "owner" that
// the converting process keeps locked. A folder that a killed process left behind is removed by the next conversion
// into the same place, but only when it is certainly one of ours and certainly dead: anything else that looks like one
// (a user's folder of a similar name, a link, a file of another user, a mount point, a lock on a file system shared
// between machines) stays as it is.

constexpr auto Template = ".converting-XXXXXX";
constexpr auto OwnerName = "owner";

// Names are the bytes that the file system holds, which need not be text in the locale's encoding.
// What a conversion writes into its folder; nothing else may be found in one that is removed.
bool isWrittenByConversion(const QByteArray& name);
bool hasTemplateName(const QByteArray& name);

// What the staging asks of the file system, so that a test can stand in one that cannot be mounted here.
struct FileSystem
{
    // Locks an open file for writing without waiting, with each kind of lock that another process may test it with: 0
    // when all were had, or the errno of a failure (EWOULDBLOCK when another process holds one of them).
    int (*lock)(int descriptor);
    // Whether the opened folder lies on a file system of this machine alone, where a free lock proves that nobody
    // converts there. Another machine may be converting on NFS, SMB or FUSE.
    bool (*isLocal)(int folder);
};
FileSystem& fileSystem();

// Removes the leftovers in the opened folder, leaving out the folder of the given name.
void removeLeftovers(int place, const QByteArray& except);
// Removes a folder whose owner file is open and locked by this process: its entries, the owner last, then itself.
// A folder that holds anything else stays.
bool removeOwn(int place, const QByteArray& name, int folder);

} // namespace Engine::StagingFolder
