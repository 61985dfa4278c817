#pragma once
// A fresh application context for one test: scripted Ui, fixed clock, recording
// help viewer and printer, scripted drives, and its own temporary working folder.
#include "fakes/FixedClock.h"
#include "platform/Context.h"
#include "platform/HelpViewer.h"
#include "fakes/RecordingPrinter.h"
#include "fakes/ScriptedDrives.h"
#include "fakes/ScriptedUi.h"
#include "support/QStringPrinting.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace kelvane::test {

class TestContext {
public:
    explicit TestContext(QStringList arguments = {});
    // The working folder, ending in '/'.
    QString folder() const { return folder_; }
    // A path inside the working folder.
    QString path(const QString& relative) const { return folder_ + relative; }

    ScriptedUi ui;
    FixedClock clock;
    RecordingHelpViewer help;
    RecordingPrinter printer;
    ScriptedDrives drives;
    Context context;

private:
    QTemporaryDir dir_;
    QString folder_;
};

// Writes a text file (creating folders); returns its path.
QString writeFile(const QString& path, const QByteArray& contents);
QByteArray readFile(const QString& path);

} // namespace kelvane::test
