#pragma once

#include <QString>

// Where a downloaded file may go: only to a file inside the program folder, whatever the form of
// the path (Windows or POSIX separators, drive letters, UNC names, ".." steps).
namespace UpdatePaths {

bool isSafeLocalPath(const QString& local);
// The target of a local path under the program folder, or empty when the path is not safe.
QString target(const QString& programFolder, const QString& local);

} // namespace UpdatePaths
