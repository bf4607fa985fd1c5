#pragma once
// File-system services in the program's terms: internal "/" paths (older "\" paths
// converted), folder creation that accepts existing folders, file listing that matches
// extensions in either letter case and sorts as the program expects, and copy, delete
// and length with the runtime's error numbers.
#include "platform/RuntimeError.h"

#include <QString>
#include <QStringList>

namespace platform {

// The path with every "\" turned into "/" (the one internal separator).
QString internalPath(const QString& path);
// folder + "/" + name, without doubling a separator; either part may use "\".
QString joinPath(const QString& folder, const QString& name);

// Creates the folder (and its parents); true when it exists afterwards.
bool makeFolder(const QString& path);

// Names (not paths) of the ordinary, non-hidden files in folder whose names match one of
// the wildcard patterns ("*.dat", "ephem00?.dat"), ignoring letter case, sorted without
// regard to case. A missing folder gives an empty list.
QStringList listFiles(const QString& folder, const QStringList& patterns = { QStringLiteral("*") });
// Names of the non-hidden sub-folders of folder, sorted without regard to case.
QStringList listFolders(const QString& folder);

// Copies source over destination (replacing it). Errors: RuntimeError 53 when source is
// missing, 76 when the destination folder is missing, 75 otherwise.
void copyFile(const QString& source, const QString& destination);
// Deletes a file. Errors: RuntimeError 53 when it does not exist, 75 when it cannot be
// deleted.
void removeFile(const QString& path);
// Length in bytes. Error: RuntimeError 53 when the file does not exist.
qint64 fileLength(const QString& path);

} // namespace platform
