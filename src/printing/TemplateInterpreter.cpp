/*
 * Interprets a print template line by line: each line's code is upper-cased, mapped to a Command,
 * and carried out on the printer or recorded in the caller's position and font variables. The
 * first command that draws or changes the drawing surface begins the print job. Malformed numbers
 * or an out-of-range position report the line and skip that command. A read failure or a printer
 * failure stops the run with one warning, and a cancelled job start stops it silently.
 * ProcessTemplate and ProcessTemplateFile clear the caller's variables before each run.
 */
#include "printing/TemplateInterpreter.h"

#include "platform/Clock.h"
#include "platform/Context.h"
#include "platform/DateTimeFormat.h"
#include "platform/Ui.h"
#include "printing/PrintGeometry.h"
#include "printing/TemplateReader.h"

#include <QFile>

#include <exception>

namespace kelvane {

namespace {

enum class Command { None, PO, LA, IN, SF, TL, TC, TR, PL, PB, LS, LW, PD, FV, PV };

Command commandFor(const QByteArray& code)
{
    static const struct {
        const char* code;
        Command command;
    } commands[] = {
        {"PO", Command::PO}, {"LA", Command::LA}, {"IN", Command::IN}, {"SF", Command::SF},
        {"TL", Command::TL}, {"TC", Command::TC}, {"TR", Command::TR}, {"PL", Command::PL},
        {"PB", Command::PB}, {"LS", Command::LS}, {"LW", Command::LW}, {"PD", Command::PD},
        {"FV", Command::FV}, {"PV", Command::PV},
    };
    // Codes not in the table, TI among them, map to None and their lines are skipped as comments.
    for (const auto& c : commands)
        if (code == c.code)
            return c.command;
    return Command::None;
}

// Commands that draw or change the drawing surface begin the print job.
bool beginsPrintJob(Command command)
{
    // PO, LA, IN, FV and PV are not listed, so orientation and variables can be set before the job
    // exists.
    switch (command) {
    case Command::SF: case Command::TL: case Command::TC: case Command::TR: case Command::PL:
    case Command::PB: case Command::LS: case Command::LW: case Command::PD:
        return true;
    default:
        return false;
    }
}

QByteArray upperCode(QByteArray code)
{
    // Only ASCII letters are changed; any other byte stays as it is.
    for (char& c : code)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - ('a' - 'A'));
    return code;
}

// A command's numbers were malformed: the command has no effect.
struct BadArguments {};
// Interpretation cannot go on.
struct TemplateProblem {};
// The user cancelled the print job as it began: stop without a word.
struct JobCancelled {};

class TemplateRun {
public:
    TemplateRun(Context& context, QIODevice& device, const QString& fileName, TPositionVariables& positions,
                int& indexCount, TFontVariables& fonts)
        : context_(context), printer_(context.printer), reader_(device), fileName_(fileName),
          positions_(positions), indexCount_(indexCount), fonts_(fonts)
    {
    }

    void run()
    {
        try {
            while (!reader_.atEnd()) {
                // The line number is taken before the code is read, so messages name the line the
                // command started on.
                const int line = reader_.lineNumber();
                const QByteArray code = upperCode(reader_.readCode());
                runCommand(commandFor(code), line, code);
                reader_.skipLine();
            }
            // A read failure that ended the loop is reported once, like any other problem.
            if (reader_.failed())
                throw TemplateProblem{};
        } catch (const TemplateProblem&) {
            problem();
        } catch (const JobCancelled&) {
        }
    }

private:
    void runCommand(Command command, int line, const QByteArray& code)
    {
        if (command == Command::None)
            return;
        if (beginsPrintJob(command) && !printer_.printing()) {
            try {
                // A cancellation by the user is told apart from any other failure to begin the
                // job, which ends the run with a warning.
                printer_.beginDoc();
            } catch (const PrintCancelled&) {
                throw JobCancelled{};
            } catch (const std::exception&) {
                throw TemplateProblem{};
            }
        }
        try {
            // Only BadArguments and PrintRangeError are handled per line: the rest of that command
            // is skipped and the next line is read.
            carryOut(command);
        } catch (const BadArguments&) {
            lineError(line, code);
        } catch (const PrintRangeError&) {
            // A position far beyond any paper is as wrong as a malformed number.
            lineError(line, code);
        }
        // A read failure while taking a command's arguments stops the run even after the line
        // error for it has been shown.
        if (reader_.failed())
            throw TemplateProblem{};
    }

    void carryOut(Command command)
    {
        const PrinterOffsets& offsets = context_.printerOffsets;
        switch (command) {
        case Command::PO:
        case Command::LA:
            // Once the job has begun, orientation can no longer change and PO or LA do nothing.
            if (!printer_.printing()) {
                try {
                    printer_.setOrientation(command == Command::PO ? Orientation::Portrait : Orientation::Landscape);
                } catch (const std::exception&) {
                    throw TemplateProblem{};
                }
            }
            break;
        case Command::IN:
            // A malformed index count stops the whole template rather than just this line.
            if (reader_.readInteger(indexCount_) != TemplateReader::Status::Ok)
                throw TemplateProblem{};
            break;
        case Command::SF: {
            const int size = integer();
            const int style = integer();
            const QString name = text();
            const QString face = offeredFace(name);
            // An unknown face leaves the font as it was; the job has already begun, since SF is a
            // drawing command.
            if (face.isEmpty())
                context_.ui.information(paragraphs(QStringLiteral("Invalid font name : ") + name, fileName_));
            else
                SetPrinterFont(printer_, face, size, TemplateFontStyle(style));
            break;
        }
        case Command::TL:
        case Command::TC:
        case Command::TR: {
            const TPrintPosition position = position2();
            const QString value = text();
            if (command == Command::TL)
                PrintTextLeft(printer_, offsets, position, value);
            else if (command == Command::TC)
                PrintTextCentre(printer_, offsets, position, value);
            else
                PrintTextRight(printer_, offsets, position, value);
            break;
        }
        case Command::PL:
        case Command::PB: {
            const TPrintPosition first = position2();
            const TPrintPosition second = position2();
            if (command == Command::PL)
                PrintLine(printer_, offsets, first, second);
            else
                PrintBox(printer_, offsets, first, second);
            break;
        }
        case Command::LS:
            printer_.setPenStyle(TemplatePenStyle(integer()));
            break;
        case Command::LW:
            printer_.setPenWidth(integer());
            break;
        case Command::PD: {
            const TPrintPosition position = position2();
            PrintTextLeft(printer_, offsets, position, formattedNow(text()));
            break;
        }
        case Command::FV: {
            const int size = integer();
            const int style = integer();
            const QString value = text();
            // Arguments are read before the capacity check, so the line is consumed even when the
            // entry is refused.
            if (fonts_.Count >= TFontVariables::Capacity) {
                context_.ui.warning(QStringLiteral("Too many FVs in Template File."));
                break;
            }
            const qsizetype comma = value.indexOf(u',');
            TFontVariable& entry = fonts_.Entries[fonts_.Count++];
            // Example: "Arial , Heading" gives the face "Arial" and the name "Heading"; without a
            // comma both are empty, but the entry is still stored and counted.
            entry.Font.Name = comma < 0 ? QString() : trimmed(value.left(comma));
            entry.Name = comma < 0 ? QString() : trimmed(value.mid(comma + 1));
            entry.Font.Size = size;
            entry.Font.Style = TemplateFontStyle(style);
            break;
        }
        case Command::PV: {
            const TPrintPosition position = position2();
            const QString name = text();
            if (positions_.Count >= TPositionVariables::Capacity) {
                context_.ui.warning(QStringLiteral("Too many PVs in Template File."));
                break;
            }
            // The name is stored as read, without the trimming FV applies.
            positions_.Entries[positions_.Count++] = {name, position.X, position.Y};
            break;
        }
        case Command::None:
            break;
        }
    }

    int integer()
    {
        int value = 0;
        if (reader_.readInteger(value) != TemplateReader::Status::Ok)
            throw BadArguments{};
        return value;
    }

    float real()
    {
        float value = 0;
        if (reader_.readReal(value) != TemplateReader::Status::Ok)
            throw BadArguments{};
        return value;
    }

    TPrintPosition position2()
    {
        const float x = real();
        // X is read before Y, matching the x y order of every command's arguments.
        const float y = real();
        return MakePosition(x, y);
    }

    QString text() { return DecodeTemplateText(reader_.readText()); }

    // Blanks are the characters of code 32 and below, as everywhere in a template.
    static QString trimmed(const QString& value)
    {
        qsizetype begin = 0;
        qsizetype end = value.size();
        // Example: a tab, "Arial" and two spaces give "Arial"; a value of blanks alone gives an
        // empty string.
        while (begin < end && value[begin].unicode() <= 32)
            ++begin;
        while (end > begin && value[end - 1].unicode() <= 32)
            --end;
        return value.mid(begin, end - begin);
    }

    // The printer's own spelling of the face, or empty when it offers none such.
    QString offeredFace(const QString& name) const
    {
        if (name.isEmpty())
            return {};
        // The first face that matches in any case wins, and its spelling, not the template's, is
        // what SetPrinterFont receives.
        for (const QString& face : printer_.fontNames())
            if (face.compare(name, Qt::CaseInsensitive) == 0)
                return face;
        return {};
    }

    QString formattedNow(const QString& pattern) const
    {
        const QDateTime now = context_.clock.now();
        try {
            return FormatDateTime(pattern, now);
        } catch (const std::exception&) {
            // A pattern FormatDateTime rejects is replaced by a fixed pattern for the same time.
            return FormatDateTime(QStringLiteral("dd/mm/yyyy"), now);
        }
    }

    void lineError(int line, const QByteArray& code)
    {
        context_.ui.warning(paragraphs(QStringLiteral("Error on line %1 at command %2").arg(line).arg(QString::fromLatin1(code)),
                                       QStringLiteral("File : ") + fileName_));
    }

    void problem() { context_.ui.warning(QStringLiteral("Problem with Template File : ") + fileName_); }

    Context& context_;
    Printer& printer_;
    TemplateReader reader_;
    // References to the caller's name and variables: the variables are filled in place, and the
    // run must not outlive them.
    const QString& fileName_;
    TPositionVariables& positions_;
    int& indexCount_;
    TFontVariables& fonts_;
};

} // namespace

FontStyles TemplateFontStyle(int code)
{
    switch (code) {
    case 1: return Bold;
    case 2: return Italic;
    case 3: return Bold | Italic;
    default: return Regular;
    }
}

PenStyle TemplatePenStyle(int code)
{
    switch (code) {
    case 1: return PenStyle::Dash;
    case 2: return PenStyle::Dot;
    case 3: return PenStyle::DashDot;
    case 4: return PenStyle::DashDotDot;
    default: return PenStyle::Solid;
    }
}

void ProcessTemplate(Context& context, QIODevice& device, const QString& fileName, TPositionVariables& positions,
                     int& indexCount, TFontVariables& fonts)
{
    // Clearing first means an early stop still leaves only this template's variables, never
    // leftovers from an earlier run.
    positions.Count = 0;
    fonts.Count = 0;
    indexCount = 0;
    TemplateRun(context, device, fileName, positions, indexCount, fonts).run();
}

void ProcessTemplateFile(Context& context, const QString& fileName, TPositionVariables& positions,
                         int& indexCount, TFontVariables& fonts)
{
    positions.Count = 0;
    fonts.Count = 0;
    indexCount = 0;
    QFile file(fileName);
    // An unopenable file leaves the variables cleared and gives the same warning as a problem
    // found while reading.
    if (!file.open(QIODevice::ReadOnly)) {
        context.ui.warning(QStringLiteral("Problem with Template File : ") + fileName);
        return;
    }
    ProcessTemplate(context, file, fileName, positions, indexCount, fonts);
}

} // namespace kelvane
