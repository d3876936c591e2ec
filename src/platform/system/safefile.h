#pragma once

#include <QByteArrayView>
#include <QString>

// Replacing a file in one step. The new content is written to a temporary file beside the
// target, forced to the disk, renamed over the target, and the folder is forced to the disk
// too: a crash, a full disk or a read-only folder leaves the old file or the new one, never
// a mixture and never no file. Failures come back as false with a text naming the file.
class SafeFile
{
public:
    explicit SafeFile(const QString& path);
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;
    ~SafeFile();   // an uncommitted temporary is removed

    bool open();                          // creates the temporary (mode 0644)
    bool write(QByteArrayView bytes);     // appends to the temporary
    int handle() const { return m_fd; }   // of the temporary, for pwrite, flock or futimens
    // Flush, rename over the target, flush the folder. Afterwards the handle is the new file's.
    bool commit();
    // After commit: the open handle of the new file, handed to the caller to keep and close.
    int takeHandle();

    const QString& path() const { return m_path; }
    const QString& tempPath() const { return m_temp; }
    QString errorString() const { return m_error; }

private:
    bool failed(const QString& what);

    QString m_path;
    QString m_temp;
    QString m_error;
    int m_fd = -1;
    bool m_committed = false;
};

// Writes bytes over path in one step (as SafeFile).
bool replaceFileContents(const QString& path, QByteArrayView bytes, QString* error = nullptr);

// Puts a file already written in full beside its target (a table built under a temporary
// name) in the target's place: flush it, rename it over the target, flush the folder.
bool replaceFileWith(const QString& path, const QString& finished, QString* error = nullptr);
