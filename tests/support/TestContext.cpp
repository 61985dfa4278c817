/*
 * Fills the test's Context with its fakes and a fresh temporary folder, and gives tests whole-file
 * writing and reading, each of which returns an empty value when the file will not open.
 */
#include "support/TestContext.h"

#include <QFile>
#include <QFileInfo>

namespace kelvane::test {

TestContext::TestContext(QStringList arguments)
    : context{ui, clock, help, printer, drives, std::move(arguments), QString(), QString()}
{
    // The trailing slash lets path() join a relative name straight onto the folder.
    folder_ = QDir(dir_.path()).absolutePath() + '/';
    context.startFolder = folder_;
    context.programPath = QStringLiteral(KELVANE_BINARY_DIR "/kelvane");
}

QString writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write(contents);
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace kelvane::test
