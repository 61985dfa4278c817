#pragma once
// Helpers of the backup tests: folders of files of given sizes, the names a
// folder holds, and a write failure part way through a file.
#include "support/TestContext.h"

#include <QDir>
#include <QStringList>

#include <sys/resource.h>

#include <csignal>
#include <utility>
#include <vector>

namespace kelvane::test {

struct SizedFile {
    QString name;
    int size;
};

// Writes each file filled with the given byte.
inline void makeFiles(const QString& folder, const std::vector<SizedFile>& files, char fill = 'n')
{
    for (const SizedFile& file : files)
        writeFile(folder + file.name, QByteArray(file.size, fill));
}

// The names of the entries in the folder (hidden ones too), sorted.
inline QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

inline QStringList namesOf(const std::vector<SizedFile>& files)
{
    QStringList names;
    for (const SizedFile& file : files)
        names << file.name;
    return names;
}

// While it lives, no file of this process can grow beyond the limit: a write
// past it fails (EFBIG) as on a medium that gives up part way.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

} // namespace kelvane::test
