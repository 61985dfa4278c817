// The folders of src/ are layers: a file may include headers of its own folder
// and of the folders below it, never of a folder above. The test doubles of
// fakes/ serve the tests and kelvane-tool only.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Lowest first.
const QStringList kLayers = {
    QStringLiteral("platform"), QStringLiteral("data"),    QStringLiteral("printing"),  QStringLiteral("ui"),
    QStringLiteral("fakes"),    QStringLiteral("widgets"), QStringLiteral("search"),    QStringLiteral("shell"),
    QStringLiteral("chooser"),  QStringLiteral("config"),  QStringLiteral("records"),   QStringLiteral("documents"),
    QStringLiteral("reports"),  QStringLiteral("access"),  QStringLiteral("backup"),    QStringLiteral("app"),
    QStringLiteral("tool"),
};
// fakes is the one layer that only its own folder and tool may include.
const QString kFakes = QStringLiteral("fakes");
const QString kTool = QStringLiteral("tool");

// Every include of a header of another folder that the layers forbid, as
// "file: header"; also every file in a folder that is not a layer.
QStringList layerViolations(const QString& sourceRoot)
{
    // Only quoted includes with a folder before the first slash are captured. Angle-bracket
    // includes and quoted ones without a slash are never checked. MultilineOption lets ^ match at
    // each line, and leading blanks and blanks after # are allowed.
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*"([^"/]+)/[^"]+")"),
                                            QRegularExpression::MultilineOption);
    QStringList violations;
    QDirIterator files(sourceRoot, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = QDir(sourceRoot).relativeFilePath(path);
        // The folder is the first path part. A file directly in the root gets its own name here,
        // which is not a layer, so it is reported.
        const QString folder = relative.section(QLatin1Char('/'), 0, 0);
        const auto rank = kLayers.indexOf(folder);
        if (rank < 0) {
            violations << relative + QStringLiteral(": not in a layer folder");
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            violations << relative + QStringLiteral(": cannot be read");
            continue;
        }
        const QString text = QString::fromUtf8(file.readAll());
        for (auto matches = include.globalMatch(text); matches.hasNext();) {
            const auto match = matches.next();
            const QString used = match.captured(1);
            const auto usedRank = kLayers.indexOf(used);
            // An include must name a known layer at or below the file's own. For example, data
            // (rank 1) including widgets (rank 5) is reported, while tool including app is
            // allowed.
            const bool allowed = usedRank >= 0 && usedRank <= rank && (used != kFakes || folder == kFakes || folder == kTool);
            if (!allowed)
                violations << relative + QStringLiteral(": ") + match.captured(0).trimmed();
        }
    }
    // Sorting makes the result independent of the order in which files are visited.
    violations.sort();
    return violations;
}

void write(const QString& path, const QByteArray& text)
{
    // The parent folders are made first, since QFile does not create them.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(LayerTest, NoFileIncludesAHeaderOfAHigherLayer)
{
    EXPECT_EQ(layerViolations(QStringLiteral(KELVANE_SOURCE_DIR "/src")), QStringList());
}

// Table.h includes only its own layer and lower ones, and tool may include both fakes and app, so
// those files add nothing. trimmed() removes the leading blanks but keeps the blanks inside "#
// include".
TEST(LayerTest, TheCheckFindsAnIncludeOfAHigherLayerOrOfTheFakes)
{
    QTemporaryDir root;
    write(root.filePath(QStringLiteral("data/Table.h")), "#include \"platform/Ui.h\"\n#include \"data/Store.h\"\n");
    write(root.filePath(QStringLiteral("data/Table.cpp")), "#include \"widgets/DBGrid.h\"\n");
    write(root.filePath(QStringLiteral("records/TPartForm.cpp")), "  #  include \"fakes/ScriptedUi.h\"\n");
    write(root.filePath(QStringLiteral("tool/Demo.cpp")), "#include \"fakes/ScriptedUi.h\"\n#include \"app/X.h\"\n");
    write(root.filePath(QStringLiteral("gui/Window.cpp")), "#include <QWidget>\n");
    EXPECT_EQ(layerViolations(root.path()),
              QStringList({QStringLiteral("data/Table.cpp: #include \"widgets/DBGrid.h\""),
                           QStringLiteral("gui/Window.cpp: not in a layer folder"),
                           QStringLiteral("records/TPartForm.cpp: #  include \"fakes/ScriptedUi.h\"")}));
}

} // namespace
