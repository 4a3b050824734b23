// lattica-convert: converts a table between Lattica's file forms from the
// command line, with the same readers and writers as the windows. The whole
// contract is the text of Help() below (the README repeats it).

#include "convertcsv.h"
#include "convertrtf.h"
#include "csvwrite.h"
#include "dbfexport.h"
#include "documentload.h"
#include "htmlwriter.h"
#include "inputfile.h"
#include "plaintext.h"
#include "rtfwriter.h"
#include "suiteversion.h"
#include "tableread.h"
#include "tableslot.h"
#include "tablewrite.h"
#include "textexport.h"
#include "texttableexport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <QTextDocument>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include <sys/stat.h>

namespace {

enum ExitCode { ExitOk = 0, ExitFailed = 1, ExitUsage = 2 };

/** What an input is, by its extension or by --from. */
enum class InputKind
{
    TableFile,
    DelimitedText,
    Csv,
    Document
};

/** Everything an output can be, now or later. */
enum class OutputForm
{
    Tbx,
    Dtx,
    Txt,
    Dbf,
    Rtf,
    Csv,
    Tsv,
    Html
};

const char kHelp[] =
    "usage: lattica-convert [--from KIND] --to FORM INPUT OUTPUT\n"
    "       lattica-convert [--from KIND] --info FILE\n"
    "       lattica-convert --help | --version\n"
    "\n"
    "Converts INPUT into OUTPUT with the same readers and writers as Lattica.\n"
    "INPUT - reads standard input (then --from must say what it is: a document's\n"
    "kind comes from its bytes); OUTPUT - writes standard output. A FIFO given as\n"
    "INPUT is read to its end; any other INPUT that is not a regular file (a\n"
    "device, a folder) is refused. What is read from standard input or a FIFO is\n"
    "at most 512 MB.\n"
    "\n"
    "The kind of INPUT comes from its extension:\n"
    "  .tbx                         a table file\n"
    "  .dtx .txt                    a delimited text (read as confirmed, without a question)\n"
    "  .csv .tsv .tab               a CSV table (comma, semicolon, tab or bar separated)\n"
    "  .rtf .docx .doc .htm .html   a document, read as Lattica's jotter loads it\n"
    "  --from tbx|dtx|csv|tsv|document   takes INPUT as that kind whatever its extension\n"
    "                               (tsv: tab separated); --from document reads any\n"
    "                               other file, a .txt included, as a plain-text document\n"
    "\n"
    "OUTPUT is written in the form --to names:\n"
    "  a table      --to tbx|dtx|txt|dbf|rtf|csv|tsv\n"
    "  a document   --to rtf|txt|html\n"
    "\n"
    "A document goes --to rtf as the jotter saves RTF, --to txt as it saves plain\n"
    "text (CR LF line ends, in the encoding it was read in, UTF-8 when Windows-1252\n"
    "cannot hold it; a table's cells separated by tabs) and --to html as HTML in\n"
    "UTF-8. A document that held content Lattica cannot keep (headers, footers,\n"
    "notes, pictures other than PNG and JPEG, objects, comments) is converted\n"
    "without it, with one warning line on stderr naming what was left out.\n"
    "No window is ever shown: documents need no display.\n"
    "\n"
    "A table goes --to txt as the text export of all rows and columns: one line\n"
    "per cell unless --one-line puts the cells of a row on one line with a\n"
    "separator between them: --separator tab|comma|period|colon|semicolon|bar|line\n"
    "(tab when not given), or --custom TEXT (its leading and trailing spaces\n"
    "removed); --page-break ends each row with a form feed instead of CR LF.\n"
    "These options belong to a table's --to txt alone (and --separator to --to csv).\n"
    "--to rtf writes what \"Make RTF text table\" leaves in an empty jotter, saved\n"
    "as the jotter saves RTF: a line break, then a text table of every row and\n"
    "column, each cell 2000 twips wide and on one line (its line breaks become\n"
    "spaces); a text table holds at most 100,000 rows (exit 1 beyond).\n"
    "--to csv and --to tsv write RFC 4180 text in UTF-8 without a byte-order mark:\n"
    "the captions as the first row, fields quoted only when they hold the\n"
    "separator, a quote or a line break, CR LF row ends. --to csv separates with\n"
    "commas unless --separator comma|semicolon|tab|bar|C says otherwise.\n"
    "\n"
    "A CSV input is read as Lattica opens it: the encoding from its byte-order\n"
    "mark, else UTF-8 when its bytes are valid UTF-8, else Windows-1252; the\n"
    "separator the one of , ; tab | that splits its first lines most evenly (tab\n"
    "for .tsv and .tab); the first row as the column captions. For CSV input only:\n"
    "  --no-header                  the first row is data; columns are Column_1 ...\n"
    "  --input-separator comma|semicolon|tab|bar|C   its separator (C: one character)\n"
    "  --input-encoding utf-8|windows-1252|utf-16le|utf-16be   its encoding\n"
    "A table keeps 64 columns: more are left out, with one warning line on stderr;\n"
    "a quote never closed runs to the end of the file, with one warning line; NUL\n"
    "characters are left out of the cells, with one warning line saying how many.\n"
    "\n"
    "--to dbf writes a dBASE III file of character fields, dated today (or the\n"
    "day SOURCE_DATE_EPOCH names): Windows-1252 when it holds every character,\n"
    "else UTF-8; the file does not say which, so tell the reading program.\n"
    "\n"
    "--info FILE reads FILE as Lattica opens it (its kind as above) and prints\n"
    "its figures on stdout, one a line:\n"
    "  rows: N\n"
    "  columns: N\n"
    "  bytes: N                     the size of the file\n"
    "  encoding: Windows-1252       or UTF-8; a CSV table also UTF-8 with BOM,\n"
    "                               UTF-16LE or UTF-16BE\n"
    "  form: table file             or delimited text, or CSV\n"
    "  delimiter: C                 a delimited text only: its own delimiter\n"
    "  separator: NAME              a CSV table only: comma, semicolon, tab, bar or C\n"
    "  header: yes                  a CSV table only: yes or no (--no-header)\n"
    "\n"
    "A delimited text keeps each row on one line: when cells hold line breaks or\n"
    "the delimiter, each inner line break is written as one space and the\n"
    "delimiter is the first of | \" ' ~ ^ ` # that no cell holds, and one warning\n"
    "line on stderr says how many cells changed. When every one of them is held,\n"
    "nothing is written (exit 1).\n"
    "\n"
    "Exit status:\n"
    "  0  converted (or the figures printed); each warning is one line on stderr\n"
    "  1  INPUT cannot be read or OUTPUT cannot be written\n"
    "  2  a wrong call: an unknown option, an input of unknown kind, a pair of\n"
    "     input and output that does not exist, an option of another form\n"
    "     (--info with --to, a CSV option with another input), an OUTPUT that is\n"
    "     the INPUT itself\n"
    "OUTPUT is written completely or not at all: on any failure an existing\n"
    "OUTPUT stays as it was. It is written beside OUTPUT and then put in its\n"
    "place; when OUTPUT's folder takes no new file, nothing is written (exit 1).\n"
    "An OUTPUT that exists and is no regular file (a device, a FIFO) is written\n"
    "straight into.\n";

QString Usage()
{
    return QStringLiteral(
        "usage: lattica-convert [--from KIND] --to FORM INPUT OUTPUT (see --help)");
}

QString InfoUsage()
{
    return QStringLiteral("usage: lattica-convert [--from KIND] --info FILE (see --help)");
}

void PrintLine(const QString &line)
{
    std::fprintf(stderr, "lattica-convert: %s\n", line.toLocal8Bit().constData());
}

int Fail(int code, const QString &message)
{
    PrintLine(message);
    return code;
}

QString Quoted(const QString &text)
{
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString Described(const QString &what, const QString &path, const QString &reason)
{
    QString line = what + QLatin1Char(' ') + Quoted(path);
    if (!reason.isEmpty())
        line += QStringLiteral(": ") + reason;
    return line;
}

bool EndsWithAny(const QString &path, std::initializer_list<const char *> suffixes)
{
    for (const char *suffix : suffixes) {
        if (path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

/** The kind of @p path by its extension, as Lattica tells a table file from a delimited text. */
std::optional<InputKind> KindOfPath(const QString &path)
{
    switch (TableFileFormOf(path)) {
    case TableFileForm::TableFile:
        return InputKind::TableFile;
    case TableFileForm::DelimitedText:
        return InputKind::DelimitedText;
    case TableFileForm::Csv:
        return InputKind::Csv;
    case TableFileForm::OtherText:
        break;
    }
    if (EndsWithAny(path, {".rtf", ".docx", ".doc", ".htm", ".html"}))
        return InputKind::Document;
    return std::nullopt;
}

std::optional<InputKind> KindNamed(const QString &name)
{
    const QString n = name.toLower();
    if (n == QLatin1String("tbx"))
        return InputKind::TableFile;
    if (n == QLatin1String("dtx"))
        return InputKind::DelimitedText;
    if (n == QLatin1String("csv") || n == QLatin1String("tsv"))
        return InputKind::Csv;
    if (n == QLatin1String("document"))
        return InputKind::Document;
    return std::nullopt;
}

std::optional<OutputForm> FormNamed(const QString &name)
{
    static const std::pair<const char *, OutputForm> kForms[] = {
        {"tbx", OutputForm::Tbx}, {"dtx", OutputForm::Dtx},  {"txt", OutputForm::Txt},
        {"dbf", OutputForm::Dbf}, {"rtf", OutputForm::Rtf},  {"csv", OutputForm::Csv},
        {"tsv", OutputForm::Tsv}, {"html", OutputForm::Html}};
    for (const auto &[text, form] : kForms) {
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return form;
    }
    return std::nullopt;
}

bool IsDocumentOutput(OutputForm form)
{
    return form == OutputForm::Rtf || form == OutputForm::Txt || form == OutputForm::Html;
}

bool IsTableOutput(OutputForm form)
{
    return form != OutputForm::Html;
}

/** The options and paths of one call. */
struct Call
{
    QString from;
    QString to;
    QStringList paths;
    bool help = false;
    bool info = false;
    bool version = false;
    /** The text export's layout; any of these with another form is a wrong call. */
    TextExportOptions text;
    QStringList textOptions; ///< the text-export options given, for the message of a wrong call
    /** --separator NAME: the separator of what is written (the text export's, or a CSV output's). */
    std::optional<QString> separator;
    /** The CSV input's choices; any of them with another input is a wrong call. */
    CsvInputChoice csv;
    QStringList csvOptions; ///< the CSV options given, for the message of a wrong call
};

/** The position of a separator name in the text export's list; -1 when there is none of that name. */
int SeparatorNamed(const QString &name)
{
    static const char *kNames[] = {"tab", "comma", "period", "colon", "semicolon", "bar", "line"};
    for (int i = 0; i < 7; ++i) {
        if (name.compare(QLatin1String(kNames[i]), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

/** Splits the arguments; an error message for an option that does not exist or lacks its value. */
std::optional<QString> ParseArguments(const QStringList &args, Call &call)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        auto value = [&](const char *name, QString &target) -> std::optional<QString> {
            if (i + 1 >= args.size())
                return QLatin1String(name) + QStringLiteral(" needs a value");
            target = args.at(++i);
            return std::nullopt;
        };
        std::optional<QString> error;
        if (arg == QLatin1String("--to"))
            error = value("--to", call.to);
        else if (arg.startsWith(QLatin1String("--to=")))
            call.to = arg.mid(5);
        else if (arg == QLatin1String("--from"))
            error = value("--from", call.from);
        else if (arg.startsWith(QLatin1String("--from=")))
            call.from = arg.mid(7);
        else if (arg == QLatin1String("-h") || arg == QLatin1String("--help"))
            call.help = true;
        else if (arg == QLatin1String("--version"))
            call.version = true;
        else if (arg == QLatin1String("--one-line")) {
            call.text.allOnOneLine = true;
            call.textOptions.append(arg);
        } else if (arg == QLatin1String("--page-break")) {
            call.text.pageBreak = true;
            call.textOptions.append(arg);
        } else if (arg == QLatin1String("--separator")) {
            QString name;
            error = value("--separator", name);
            call.separator = name;
        } else if (arg == QLatin1String("--input-separator")) {
            QString name;
            error = value("--input-separator", name);
            call.csvOptions.append(arg);
            call.csv.separator = CsvSeparatorNamed(name);
            if (!error && !call.csv.separator)
                error = QStringLiteral("unknown separator ") + Quoted(name) +
                        QStringLiteral(" (comma, semicolon, tab, bar or one character)");
        } else if (arg == QLatin1String("--no-header")) {
            call.csv.noHeader = true;
            call.csvOptions.append(arg);
        } else if (arg == QLatin1String("--input-encoding")) {
            QString name;
            error = value("--input-encoding", name);
            call.csvOptions.append(arg);
            call.csv.encoding = CsvEncodingNamed(name);
            if (!error && !call.csv.encoding)
                error = QStringLiteral("unknown encoding ") + Quoted(name) +
                        QStringLiteral(" (utf-8, windows-1252, utf-16le or utf-16be)");
        } else if (arg == QLatin1String("--encoding")) {
            // Its one meaning was the CSV input's encoding: said so by its name now.
            error = QStringLiteral("--encoding is --input-encoding now (the encoding of a CSV input)");
        } else if (arg == QLatin1String("--custom")) {
            error = value("--custom", call.text.customSeparator);
            // As the export dialog takes it: without leading and trailing spaces.
            call.text.customSeparator = call.text.customSeparator.trimmed();
            call.textOptions.append(arg);
        }
        else if (arg == QLatin1String("--info"))
            call.info = true;
        else if (arg.startsWith(QLatin1String("--info="))) {
            call.info = true;
            call.paths.append(arg.mid(7));
        } else if (arg == QLatin1String("--")) {
            call.paths += args.mid(i + 1);
            break;
        } else if (arg.size() > 1 && arg.startsWith(QLatin1Char('-')))
            return QStringLiteral("unknown option ") + Quoted(arg) + QStringLiteral("; ") + Usage();
        else
            call.paths.append(arg);
        if (error)
            return *error;
    }
    return std::nullopt;
}

/** What a --separator with a form that takes none says; for a CSV input it names the input's option. */
QString SeparatorMisplaced(bool csvInput)
{
    QString line = QStringLiteral("--separator names the separator of what is written (--to txt --one-line, "
                                  "--to csv)");
    if (csvInput)
        line += QStringLiteral("; a CSV input's own separator is --input-separator");
    return line;
}

/** The form a table of @p kind is read in. */
TableFileForm ReadFormOf(InputKind kind)
{
    switch (kind) {
    case InputKind::TableFile:
        return TableFileForm::TableFile;
    case InputKind::Csv:
        return TableFileForm::Csv;
    default:
        return TableFileForm::DelimitedText;
    }
}

/** Stream inputs are read whole into memory: never more than a document may be. */
constexpr qint64 kMaxStreamBytes = kMaxDocumentBytes;

TableReadResult ReadFailure(const QString &reason)
{
    TableReadResult result;
    result.error = TableFileError::CannotRead;
    result.reason = reason;
    return result;
}

/**
 * Reads the table @p input as @p kind, with the call's CSV choices for a CSV
 * input: a file as the windows open it, a stream (standard input, a FIFO)
 * read whole first. @p size becomes the size of what was read.
 */
TableReadResult ReadInput(const QString &input, InputKind kind, const CsvInputChoice &csv, qint64 &size)
{
    if (NatureOfInput(input) == InputNature::Stream) {
        const StreamBytes stream = ReadWholeStream(input, kMaxStreamBytes);
        if (!stream.ok)
            return ReadFailure(stream.reason);
        size = stream.bytes.size();
        if (kind == InputKind::Csv)
            return ParseCsvInput(stream.bytes, input, csv);
        if (HoldsNoText(stream.bytes))
            return ReadFailure(NoTextReason());
        return kind == InputKind::TableFile ? ParseTableFile(stream.bytes) : ParseDelimitedText(stream.bytes);
    }
    size = QFileInfo(input).size();
    if (kind == InputKind::Csv)
        return ReadCsvInput(input, csv);
    return ReadTableFromFile(input, ReadFormOf(kind));
}

/** Prints the warnings of a CSV read on stderr. */
void WarnOfCsvRead(const QString &input, const TableReadResult &read)
{
    for (const QString &warning : CsvReadWarnings(input, read))
        PrintLine(warning);
}

int CannotRead(const QString &input, const TableReadResult &read)
{
    return Fail(ExitFailed,
                Described(QStringLiteral("cannot read"), input,
                          read.reason.isEmpty() ? TableFileErrorName(read.error) : read.reason));
}

/** Writes @p bytes to standard output; a failed write is exit 1 with a line that says why. */
int WriteStandardOutput(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return ExitOk;
    const int error = errno;
    return Fail(ExitFailed, QStringLiteral("cannot write to standard output: ") +
                                QString::fromLocal8Bit(std::strerror(error)));
}

/** Reads @p input as @p kind, as the windows open it, and prints its figures on stdout. */
int PrintInfo(const QString &input, InputKind kind, const CsvInputChoice &csv)
{
    const TableFileForm form = ReadFormOf(kind);
    qint64 size = 0;
    const TableReadResult read = ReadInput(input, kind, csv, size);
    if (!read.ok())
        return CannotRead(input, read);
    if (form == TableFileForm::Csv) {
        WarnOfCsvRead(input, read);
        return WriteStandardOutput(QStringLiteral("rows: %1\ncolumns: %2\nbytes: %3\n")
                                       .arg(read.TableRowCount)
                                       .arg(read.TableColCount)
                                       .arg(size)
                                       .toLocal8Bit() +
                                   CsvInfoLines(read).toLocal8Bit());
    }
    // The encoding the cells were found in, which is the one the table is saved in.
    const bool utf8 = read.TableCells.Encoding() == TextEncoding::Utf8;
    QString info = QStringLiteral("rows: %1\ncolumns: %2\nbytes: %3\nencoding: %4\nform: %5\n")
                       .arg(read.TableRowCount)
                       .arg(read.TableColCount)
                       .arg(size)
                       .arg(utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252"))
                       .arg(form == TableFileForm::TableFile ? QStringLiteral("table file")
                                                             : QStringLiteral("delimited text"));
    if (form == TableFileForm::DelimitedText) {
        // As the table keeps it: an empty delimiter stands for "|".
        const QString own = read.fieldDelimiter.value_or(QString());
        info += QStringLiteral("delimiter: ") + (own.isEmpty() ? QStringLiteral("|") : own) +
                QLatin1Char('\n');
    }
    return WriteStandardOutput(info.toLocal8Bit());
}

/** The date a database file carries: today, or the day SOURCE_DATE_EPOCH names (reproducible output). */
QDate DatabaseDate()
{
    bool ok = false;
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    return ok ? QDateTime::fromSecsSinceEpoch(epoch, Qt::UTC).date() : QDate::currentDate();
}

int CannotWrite(const QString &output, const TableWriteResult &written)
{
    return Fail(ExitFailed, Described(QStringLiteral("cannot write"), output,
                                      written.reason.isEmpty() ? TableFileErrorName(written.error)
                                                               : written.reason));
}

/**
 * The text table of every row and column of @p slot in a new text, as the
 * jotter's "Make RTF text table" builds it in an empty jotter (whose text
 * starts in Cambria 12 on a page with 240-twip margins), written as RTF to
 * @p output (@p shown in messages).
 */
int WriteTextTable(const TableSlot &slot, const QString &output, const QString &shown)
{
    const ExportSelection everything = ExportSelection::Everything(slot.TableRowCount);
    const QString refusal = TextTableRefusal(slot, everything);
    if (!refusal.isEmpty())
        return Fail(ExitFailed, Described(QStringLiteral("cannot write"), shown, refusal));
    const FileResult written =
        WriteFileSafely(output, [&slot](QIODevice &out) { return WriteRtfTextTable(slot, out); });
    if (!written.ok)
        return Fail(ExitFailed, Described(QStringLiteral("cannot write"), shown, written.reason));
    return ExitOk;
}

/** What the call writes: the output form and the separator of a CSV output. */
struct Output
{
    OutputForm form = OutputForm::Tbx;
    std::optional<QChar> csvSeparator; ///< --separator of --to csv
};

/** Reads @p input as @p kind and writes @p outputArg (as the user typed it) as @p output says. */
int Convert(const QString &input, InputKind kind, const QString &outputArg, const Output &output,
            const TextExportOptions &text, const CsvInputChoice &csv)
{
    // The table keeps its path as Lattica's file choice gives it: absolute,
    // native separators. Standard output stays "-"; messages name the output
    // as it was typed.
    const QString path = outputArg == QLatin1String("-")
                             ? outputArg
                             : QDir::toNativeSeparators(QFileInfo(outputArg).absoluteFilePath());
    qint64 size = 0;
    TableReadResult read = ReadInput(input, kind, csv, size);
    if (!read.ok())
        return CannotRead(input, read);
    if (kind == InputKind::Csv)
        WarnOfCsvRead(input, read);
    TableSlot slot;
    ApplyReadResult(slot, std::move(read));
    slot.TablePath = path;

    const OutputForm form = output.form;
    if (form == OutputForm::Txt) {
        const TableWriteResult written =
            SaveTextExport(slot, path, text, ExportSelection::Everything(slot.TableRowCount));
        return written.ok() ? ExitOk : CannotWrite(outputArg, written);
    }
    if (form == OutputForm::Dbf) {
        const TableWriteResult written = Dbf::Save(slot, path, DatabaseDate());
        return written.ok() ? ExitOk : CannotWrite(outputArg, written);
    }
    if (form == OutputForm::Rtf)
        return WriteTextTable(slot, path, outputArg);

    TableSaveOptions options{TableSaveForm::TableFile, DefaultTableColour, QString()};
    if (form == OutputForm::Csv || form == OutputForm::Tsv) {
        options.form = TableSaveForm::Csv;
        options.csvForm = form == OutputForm::Csv ? CsvCommaForm() : CsvTabForm();
        if (output.csvSeparator)
            options.csvForm->separator = *output.csvSeparator;
    }
    qint64 changed = 0;
    if (form == OutputForm::Dtx) {
        const DelimitedSaveCheck check = CheckDelimitedSave(slot);
        if (check.delimiter.isEmpty())
            return Fail(ExitFailed,
                        Described(QStringLiteral("cannot write"), outputArg,
                                  QStringLiteral("the cells hold every delimiter a delimited text "
                                                 "can have (| \" ' ~ ^ ` #); nothing written")));
        options = {TableSaveForm::DelimitedText, DefaultTableColour, check.delimiter};
        changed = check.cellsToChange;
    }
    const TableWriteResult written = SaveTableToFile(slot, path, options);
    if (!written.ok())
        return CannotWrite(outputArg, written);
    if (changed > 0)
        PrintLine(QStringLiteral("warning: ") + QString::number(changed) +
                  QStringLiteral(" cells held line breaks or the delimiter: line breaks written as "
                                 "spaces, delimiter ") +
                  Quoted(options.fieldDelimiter));
    return ExitOk;
}

/** The bytes of @p document in the document output @p form (rtf, txt or html). */
QByteArray DocumentBytes(const QTextDocument &document, OutputForm form, const DocumentReadResult &read)
{
    switch (form) {
    case OutputForm::Rtf:
        return WriteRtf(document);
    case OutputForm::Html:
        return WriteHtml(document);
    default:
        return WritePlainText(document, read.encoding, read.byteOrderMark);
    }
}

/** Reads the document @p input as the jotter loads it (a stream by its bytes) and writes @p output in @p form. */
int ConvertDocument(const QString &input, const QString &output, OutputForm form)
{
    QTextDocument document;
    DocumentReadResult read;
    if (NatureOfInput(input) == InputNature::Stream) {
        const StreamBytes stream = ReadWholeStream(input, kMaxStreamBytes);
        if (!stream.ok)
            return Fail(ExitFailed, Described(QStringLiteral("cannot read"), input, stream.reason));
        read = ReadDocumentBytes(stream.bytes, document);
    } else {
        read = LoadDocument(input, LoadFormatForPath(input), document);
    }
    if (!read.ok)
        return Fail(ExitFailed, Described(QStringLiteral("cannot read"), input, read.error));
    const FileResult written = WriteFileSafely(output, DocumentBytes(document, form, read));
    if (!written.ok)
        return Fail(ExitFailed, Described(QStringLiteral("cannot write"), output, written.reason));
    if (read.dropped)
        PrintLine(QStringLiteral("warning: ") + Quoted(input) + QStringLiteral(" held ") +
                  DroppedContentNames(read.dropped).join(QStringLiteral(", ")) +
                  QStringLiteral(", which the converted file does not keep"));
    return ExitOk;
}

/**
 * Whether @p output names the file @p input names (through a link, say):
 * writing it would destroy what is read. Standard input and output are never the same file here.
 */
bool IsTheInputItself(const QString &input, const QString &output)
{
    if (IsStandardInput(input) || output == QLatin1String("-"))
        return false;
    struct stat in;
    struct stat out;
    return ::stat(QFile::encodeName(input).constData(), &in) == 0 &&
           ::stat(QFile::encodeName(output).constData(), &out) == 0 && in.st_dev == out.st_dev &&
           in.st_ino == out.st_ino;
}

/**
 * True when the call reads or writes a document: the --from given, else the
 * input's extension, or --to rtf. Documents need the GUI side of Qt (fonts),
 * tables do not.
 */
bool NeedsDocuments(const QStringList &args)
{
    Call call;
    if (ParseArguments(args, call) || call.paths.isEmpty())
        return false;
    const std::optional<InputKind> kind =
        call.from.isEmpty() ? KindOfPath(call.paths.constFirst()) : KindNamed(call.from);
    return kind == InputKind::Document || call.to.compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    // A document is laid out with fonts, which the GUI side of Qt gives; it
    // never shows a window, so no display is needed.
    std::unique_ptr<QCoreApplication> app;
    if (NeedsDocuments(args)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }

    Call call;
    if (const std::optional<QString> error = ParseArguments(args, call))
        return Fail(ExitUsage, *error);
    if (call.help)
        return WriteStandardOutput(QByteArray(kHelp));
    if (call.version)
        return WriteStandardOutput(QByteArrayLiteral("lattica-convert ") + QByteArray(SuiteVersion) + '\n');
    if (call.info) {
        // --info prints a table's figures; it converts nothing.
        if (!call.to.isEmpty())
            return Fail(ExitUsage, QStringLiteral("--info takes no --to"));
        if (call.paths.size() != 1)
            return Fail(ExitUsage, InfoUsage());
    } else if (call.to.isEmpty() || call.paths.size() != 2) {
        return Fail(ExitUsage, Usage());
    }

    const QString input = call.paths.at(0);
    std::optional<InputKind> kind;
    if (!call.from.isEmpty()) {
        kind = KindNamed(call.from);
        if (!kind)
            return Fail(ExitUsage, QStringLiteral("unknown input kind ") + Quoted(call.from) +
                                       QStringLiteral(" (tbx, dtx, csv, tsv or document)"));
    } else if (IsStandardInput(input)) {
        return Fail(ExitUsage, QStringLiteral("standard input has no name to tell its kind: give --from"));
    } else {
        kind = KindOfPath(input);
        if (!kind)
            return Fail(ExitUsage, QStringLiteral("unknown kind of input ") + Quoted(input) +
                                       QStringLiteral(" (.tbx, .dtx, .txt, .csv, .tsv, .tab; or give --from)"));
    }
    const bool document = *kind == InputKind::Document;
    const bool toText = call.to.compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
    if (!call.textOptions.isEmpty() && (document || !toText))
        return Fail(ExitUsage, call.textOptions.constFirst() +
                                   (document ? QStringLiteral(" belongs to a table's --to txt; a document has no cells")
                                             : QStringLiteral(" belongs to --to txt")));
    if (!call.csvOptions.isEmpty() && *kind != InputKind::Csv)
        return Fail(ExitUsage, call.csvOptions.constFirst() + QStringLiteral(" belongs to CSV input"));
    call.csv.tabByKind = call.from.compare(QLatin1String("tsv"), Qt::CaseInsensitive) == 0;
    if (call.info) {
        if (call.separator)
            return Fail(ExitUsage, SeparatorMisplaced(*kind == InputKind::Csv));
        if (document)
            return Fail(ExitUsage, QStringLiteral("a document has no table figures"));
        return PrintInfo(input, *kind, call.csv);
    }
    const std::optional<OutputForm> form = FormNamed(call.to);
    if (!form)
        return Fail(ExitUsage, QStringLiteral("unknown output form ") + Quoted(call.to) +
                                   QStringLiteral(" (tbx, dtx, txt, dbf, rtf, csv or tsv)"));
    if (document ? !IsDocumentOutput(*form) : !IsTableOutput(*form))
        return Fail(ExitUsage,
                    (document ? QStringLiteral("a document") : QStringLiteral("a table")) +
                        QStringLiteral(" cannot be converted to ") + call.to.toLower());

    // --separator is the separator of what is written, and only of a form that has one.
    Output output{*form, std::nullopt};
    if (call.separator) {
        const QString &name = *call.separator;
        if (!document && *form == OutputForm::Txt) {
            if (!call.text.allOnOneLine)
                return Fail(ExitUsage, QStringLiteral("--separator with --to txt needs --one-line "
                                                      "(a line per cell has no separator)"));
            call.text.separatorChoice = SeparatorNamed(name);
            if (call.text.separatorChoice < 0)
                return Fail(ExitUsage, QStringLiteral("unknown separator ") + Quoted(name) +
                                           QStringLiteral(" (tab, comma, period, colon, semicolon, bar or line)"));
        } else if (*form == OutputForm::Csv) {
            output.csvSeparator = CsvSeparatorNamed(name);
            if (!output.csvSeparator)
                return Fail(ExitUsage, QStringLiteral("unknown separator ") + Quoted(name) +
                                           QStringLiteral(" (comma, semicolon, tab, bar or one character)"));
        } else {
            return Fail(ExitUsage, SeparatorMisplaced(*kind == InputKind::Csv));
        }
    }
    const QString &outputArg = call.paths.at(1);
    if (IsTheInputItself(input, outputArg))
        return Fail(ExitUsage, Quoted(outputArg) + QStringLiteral(" is the input itself: nothing written"));
    if (document)
        return ConvertDocument(input, outputArg, *form);
    return Convert(input, *kind, outputArg, output, call.text, call.csv);
}
