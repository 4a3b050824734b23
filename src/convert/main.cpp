// lattica-convert --to tbx|dtx INPUT OUTPUT
//
// Reads INPUT the way Lattica opens it (by its extension; a delimited text is
// taken as confirmed) and writes OUTPUT the way Lattica's Save writes that form.
// Any failure prints one line on stderr and ends with a non-zero exit; the
// output is written completely or not at all.

#include "tableread.h"
#include "tableslot.h"
#include "tablewrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

enum ExitCode { ExitOk = 0, ExitFailed = 1, ExitUsage = 2 };

int Fail(int code, const QString &message)
{
    std::fprintf(stderr, "lattica-convert: %s\n", message.toLocal8Bit().constData());
    return code;
}

QString Usage()
{
    return QStringLiteral("usage: lattica-convert --to tbx|dtx INPUT OUTPUT");
}

QString Described(const QString &what, const QString &path, const QString &reason)
{
    QString line = what + QStringLiteral(" '") + path + QStringLiteral("'");
    if (!reason.isEmpty())
        line += QStringLiteral(": ") + reason;
    return line;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();

    QString to;
    QStringList paths;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--to")) {
            if (i + 1 >= args.size())
                return Fail(ExitUsage, Usage());
            to = args.at(++i);
        } else if (arg.startsWith(QLatin1String("--to="))) {
            to = arg.mid(5);
        } else if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            std::fprintf(stdout, "%s\n", Usage().toLocal8Bit().constData());
            return ExitOk;
        } else if (arg == QLatin1String("--")) {
            paths += args.mid(i + 1);
            break;
        } else if (arg.startsWith(QLatin1String("--"))) {
            return Fail(ExitUsage, QStringLiteral("unknown option '") + arg + QStringLiteral("'; ") + Usage());
        } else {
            paths.append(arg);
        }
    }
    if (to.isEmpty() || paths.size() != 2)
        return Fail(ExitUsage, Usage());

    TableSaveForm form;
    if (to.compare(QLatin1String("tbx"), Qt::CaseInsensitive) == 0)
        form = TableSaveForm::TableFile;
    else if (to.compare(QLatin1String("dtx"), Qt::CaseInsensitive) == 0)
        form = TableSaveForm::DelimitedText;
    else
        return Fail(ExitUsage, QStringLiteral("unknown output form '") + to + QStringLiteral("' (tbx or dtx)"));

    const QString input = paths.at(0);
    // The table keeps its path as Lattica's file choice gives it: absolute, native separators.
    const QString output = QDir::toNativeSeparators(QFileInfo(paths.at(1)).absoluteFilePath());

    TableReadResult read = ReadTableFromFile(input);
    if (!read.ok())
        return Fail(ExitFailed, Described(QStringLiteral("cannot read"), input,
                                          read.reason.isEmpty() ? TableFileErrorName(read.error) : read.reason));

    TableSlot slot;
    const QString delimiter = read.fieldDelimiter.value_or(QString());
    ApplyReadResult(slot, std::move(read));
    slot.TablePath = output;
    const TableWriteResult written =
        SaveTableToFile(slot, output, {form, DefaultTableColour, delimiter});
    if (!written.ok())
        return Fail(ExitFailed, Described(QStringLiteral("cannot write"), output,
                                          written.reason.isEmpty() ? TableFileErrorName(written.error)
                                                                   : written.reason));
    return ExitOk;
}
