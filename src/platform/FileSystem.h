#pragma once
// File-system services in the program's terms: internal "/" paths (older "\" paths
// converted), folder creation that accepts existing folders, file listing that matches
// extensions in either letter case and sorts as the program expects, and copy, delete
// and length with the runtime's error numbers.
#include "platform/RuntimeError.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <memory>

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

// Copies source over destination as one whole-file replacement (WholeFileWriter): the old
// destination stays until the copy is complete. Errors: RuntimeError 53 when source is
// missing or no ordinary file, 76 when the destination folder is missing, 61 when the disk
// is full, 75 otherwise.
void copyFile(const QString& source, const QString& destination);
// Deletes a file. Errors: RuntimeError 53 when it does not exist, 75 when it cannot be
// deleted.
void removeFile(const QString& path);
// Length in bytes. Error: RuntimeError 53 when the file does not exist.
qint64 fileLength(const QString& path);

// Replaces a file whole. The bytes go to a temporary file in the target's folder (named
// by temporaryFileName, so start-up can recognise one a killed run left behind); every
// write and the flush to disk are checked, and only then is the temporary file renamed
// over the target. The writer holds an exclusive lock (flock) on its temporary file from
// open() to the rename, which any process sharing the folder can see, whatever its PID
// namespace or machine. Before it makes its own, open() removes from that folder the
// temporary files no writer holds, whatever process id their names carry (see
// removeStaleTemporaryFiles), looking at a folder at most once a second. Whatever fails,
// the old file stays as it was and the temporary file is removed. A symbolic link is followed: the file it names is
// replaced. An existing file that may not be written is refused, as the program's writers
// always did.
//
//   WholeFileWriter out(path);
//   if (!out.open() || !out.write(bytes) || !out.commit()) report(out.errorText());
class WholeFileWriter {
public:
    explicit WholeFileWriter(const QString& path);
    ~WholeFileWriter(); // an uncommitted temporary file is removed
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    bool open();
    bool write(const char* data, qint64 size);
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    bool commit();

    // After a failure: the reason (the system's text, or what was wrong with the path) and
    // the runtime's error number for it (52, 61 disk full, 70, 75 or 76).
    const QString& errorText() const { return errorText_; }
    int errorNumber() const { return errorNumber_; }

private:
    bool fail(int number, const QString& text);
    bool failFromSystem(int systemError);
    void discard();
    void startWriteBack();

    QString path_; // the file replaced (a link's target)
    QString temporary_;
    int fd_ = -1;
    qint64 written_ = 0; // bytes written into the temporary file
    qint64 writeBackStarted_ = 0; // of those, the bytes handed to the disk's write-back
    QString errorText_;
    int errorNumber_ = 0;
};

// Writes all of size bytes through file (open, best unbuffered) at its position. A write
// that stops short, as the last one before a full disk does, is tried again for the rest,
// so a failure carries the system's reason ("No space left on device"), not "Unknown
// error". False with that reason in *errorText when not all were written.
bool writeAllTo(QFileDevice& file, const char* data, qint64 size, QString* errorText);

// The name of a temporary file a whole-file writer makes beside `fileName` in this
// process: ".calvtmp-<process id>-<six letters or digits>-<file name>".
QString temporaryFileName(const QString& fileName);

// Removes the temporary files of whole-file writers left in folder (and, with depth > 0,
// in its sub-folders to that depth) by runs that have ended: files whose name follows
// temporaryFileName's pattern and that no writer holds locked. The lock, not the process
// id in the name, says whether the writer lives (a writer that died in another PID
// namespace left a number that may name a live process here): a file nobody holds is
// removed at once when its process has ended here or is this one, and after a minute
// without change when its process runs here (a writer of an older build takes no lock).
// Where the file system keeps no locks, only files whose process has ended (or is this
// one, which has written none yet when start-up calls this) are removed. Other files are
// never touched. Returns how many it removed.
int removeStaleTemporaryFiles(const QString& folder, int depth = 0);

} // namespace platform
