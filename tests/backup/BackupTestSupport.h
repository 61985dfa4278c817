#pragma once
// Helpers of the backup tests: folders of files of given sizes, the names a
// folder holds, a write failure part way through a file, and a copy killed at
// a chosen step.
#include "backup/CopyEngine.h"
#include "support/TestContext.h"

#include <QDir>
#include <QStringList>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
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

// How a child process running a copy ended.
enum class ChildEnd { Killed, Finished, Other };

// Runs the work in a child process, which kills itself with SIGKILL just
// before the copy engine's step number `step` (counting from 0), as a power cut
// or the user's kill would end the program there. Finished: the work took
// fewer steps than that.
inline ChildEnd runKilledBeforeStep(int step, CopyEngine& engine, const std::function<void()>& work)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        int seen = 0;
        engine.beforeStep = [&](const QString&) {
            if (seen++ == step)
                ::raise(SIGKILL);
            return true;
        };
        work();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return ChildEnd::Killed;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ChildEnd::Finished : ChildEnd::Other;
}

} // namespace kelvane::test
