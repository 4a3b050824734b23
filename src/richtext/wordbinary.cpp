#include "wordbinary.h"

#include "htmlreader.h"
#include "plaintext.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

// What a converter may write for us to read; more is no document we want to load.
constexpr qint64 kMaxOutputBytes = 64 * 1024 * 1024;

/** How one run of a converter went. */
struct Conversion
{
    bool ok = false;
    bool timedOut = false;
    QByteArray output; ///< standard output
    QString error;     ///< why it failed, for the user
};

/** The first line of what a converter wrote on its error channel, as a reason. */
QString FirstLine(const QByteArray &bytes)
{
    const QString text = QString::fromLocal8Bit(bytes).trimmed();
    return text.section(QLatin1Char('\n'), 0, 0).left(300);
}

/** Runs @p program with @p arguments in @p folder, no shell, stopped after @p timeoutMs. */
Conversion Run(const QString &program, const QStringList &arguments, const QString &folder,
               int timeoutMs)
{
    Conversion conversion;
    const QString name = QFileInfo(program).fileName();
    QProcess process;
    process.setWorkingDirectory(folder);
    // A process group of its own, so that stopping it stops what it started (wvHtml is a script).
    process.setChildProcessModifier([] { ::setsid(); });
    const auto stop = [&process] {
        if (process.processId() > 0)
            ::kill(-pid_t(process.processId()), SIGKILL);
        process.kill();
        process.waitForFinished(5000);
    };
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(timeoutMs)) {
        conversion.error =
            QStringLiteral("%1 could not be started: %2").arg(name, process.errorString());
        return conversion;
    }
    QElapsedTimer clock;
    clock.start();
    // Read as it comes, so a converter that writes much never blocks on a full pipe.
    while (process.state() != QProcess::NotRunning) {
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0) {
            stop();
            conversion.timedOut = true;
            conversion.error =
                QStringLiteral("%1 did not finish within %2 seconds and was stopped.")
                    .arg(name)
                    .arg((timeoutMs + 999) / 1000);
            return conversion;
        }
        process.waitForReadyRead(int(std::min<qint64>(left, 200)));
        conversion.output += process.readAllStandardOutput();
        if (conversion.output.size() > kMaxOutputBytes) {
            stop();
            conversion.error =
                QStringLiteral("%1 wrote more than %2 MB.").arg(name).arg(kMaxOutputBytes >> 20);
            return conversion;
        }
    }
    conversion.output += process.readAllStandardOutput();
    const QByteArray errors = process.readAllStandardError();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString reason = FirstLine(errors);
        conversion.error =
            reason.isEmpty()
                ? QStringLiteral("%1 could not convert the document (exit code %2).")
                      .arg(name)
                      .arg(process.exitCode())
                : QStringLiteral("%1 could not convert the document: %2").arg(name, reason);
        return conversion;
    }
    conversion.ok = true;
    return conversion;
}

/**
 * Takes out of wvHtml's page the paragraphs it writes after the text for page
 * headers and footers, notes and comments (a <div> named after the paragraph's
 * style), as the .docx reader leaves them out, and says which kinds went.
 */
QByteArray WithoutMarginalia(const QByteArray &html, DroppedContents &dropped)
{
    static const QRegularExpression division(
        QStringLiteral("<div name=\"(Header|Footer|Footnote|Endnote|Footnote Text|Endnote Text|"
                       "Annotation Text|Comment Text)\"[^>]*>.*?</div>"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    // The page is mostly ASCII markup; Latin-1 keeps every byte as it was, whatever the charset.
    QString page = QString::fromLatin1(html);
    QString kept;
    kept.reserve(page.size());
    qsizetype from = 0;
    auto it = division.globalMatch(page);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString kind = match.captured(1).toLower();
        if (kind == QLatin1StringView("header"))
            dropped |= DroppedContent::Headers;
        else if (kind == QLatin1StringView("footer"))
            dropped |= DroppedContent::Footers;
        else if (kind.startsWith(QLatin1StringView("footnote")) ||
                 kind.startsWith(QLatin1StringView("endnote")))
            dropped |= DroppedContent::Notes;
        else
            dropped |= DroppedContent::Comments;
        kept += QStringView(page).sliced(from, match.capturedStart() - from);
        from = match.capturedEnd();
    }
    kept += QStringView(page).sliced(from);
    return kept.toLatin1();
}

/** Converts with wvHtml into a private folder and loads the HTML and its pictures from there. */
DocumentReadResult ReadThroughWvHtml(const QString &path, QTextDocument &document,
                                     const WordConverters &converters, bool &timedOut)
{
    DocumentReadResult result;
    QTemporaryDir folder;
    if (!folder.isValid()) {
        result.error =
            QStringLiteral("No temporary folder for the conversion: %1").arg(folder.errorString());
        return result;
    }
    const QString htmlName = QStringLiteral("document.html");
    const Conversion conversion =
        Run(converters.wvHtml, {QStringLiteral("--targetdir=") + folder.path(), path, htmlName},
            folder.path(), converters.timeoutMs);
    timedOut = conversion.timedOut;
    if (!conversion.ok) {
        result.error = conversion.error;
        return result;
    }
    QFile html(QDir(folder.path()).filePath(htmlName));
    if (!html.open(QIODevice::ReadOnly) || html.size() == 0) {
        result.error =
            QStringLiteral("%1 wrote no document.").arg(QFileInfo(converters.wvHtml).fileName());
        return result;
    }
    if (html.size() > kMaxOutputBytes) {
        result.error = QStringLiteral("%1 wrote more than %2 MB.")
                           .arg(QFileInfo(converters.wvHtml).fileName())
                           .arg(kMaxOutputBytes >> 20);
        return result;
    }
    DroppedContents marginalia;
    const QByteArray page = WithoutMarginalia(html.readAll(), marginalia);
    result = ReadHtml(page, document, folder.path());
    result.dropped |= marginalia;
    return result;
}

/** Converts with antiword to UTF-8 text, one paragraph a line. */
DocumentReadResult ReadThroughAntiword(const QString &path, QTextDocument &document,
                                       const WordConverters &converters)
{
    DocumentReadResult result;
    QTemporaryDir folder;
    const QString workFolder = folder.isValid() ? folder.path() : QDir::tempPath();
    const Conversion conversion = Run(converters.antiword,
                                      {QStringLiteral("-m"), QStringLiteral("UTF-8.txt"),
                                       QStringLiteral("-w"), QStringLiteral("0"), path},
                                      workFolder, converters.timeoutMs);
    if (!conversion.ok) {
        result.error = conversion.error;
        return result;
    }
    // antiword puts an empty line after each paragraph; one line break is one paragraph.
    QString text = QString::fromUtf8(conversion.output);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    result = ReadPlainText(text.toUtf8(), document);
    result.encoding = TextEncoding::Utf8;
    // The text is all antiword gives: formatting, tables and pictures are gone.
    result.dropped |= DroppedContent::Other;
    return result;
}

} // namespace

WordConverters WordConverters::Installed()
{
    WordConverters converters;
    converters.wvHtml = QStandardPaths::findExecutable(QStringLiteral("wvHtml"));
    converters.antiword = QStandardPaths::findExecutable(QStringLiteral("antiword"));
    return converters;
}

DocumentReadResult ReadWordBinary(const QString &path, QTextDocument &document,
                                  const WordConverters &converters)
{
    document.clear();
    DocumentReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    file.close();
    if (converters.wvHtml.isEmpty() && converters.antiword.isEmpty()) {
        result.error = QStringLiteral("Install wv or antiword to open Word 97-2003 documents.");
        return result;
    }
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QString wvError;
    if (!converters.wvHtml.isEmpty()) {
        bool timedOut = false;
        result = ReadThroughWvHtml(absolute, document, converters, timedOut);
        // A file that made one converter hang is not handed to the next: the read fails now.
        if (result.ok || timedOut || converters.antiword.isEmpty())
            return result;
        wvError = result.error;
    }
    result = ReadThroughAntiword(absolute, document, converters);
    if (!result.ok && !wvError.isEmpty())
        result.error = wvError + QLatin1Char('\n') + result.error;
    if (!result.ok)
        document.clear();
    return result;
}
