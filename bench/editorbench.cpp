// Typing in the jotter's editor: in a 1 MB text, and outside and inside a
// table of 2,000 rows x 5 columns, each key press measured with the layout
// and the repaint it causes, as a person would wait for it. Also building
// and filling that table as one edit, as the table import does; and
// Replace All over that text. Last, a column of 1,000,000 rows (about 10 MB)
// handed to the jotter window: the time until it shows, the longest pause of
// its event loop while the rest is laid out, a jump to the end, and typing.
//
//   QT_QPA_PLATFORM=offscreen build/bin/lattica-editorbench [--keys N] [--lines N]

#include "appstate.h"
#include "frmjotter.h"
#include "jotterfindrun.h"
#include "recordingmessenger.h"
#include "rtfwriter.h"
#include "textcontrol.h"
#include "texttables.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRows = 2000;
constexpr int kColumns = 5;
constexpr int kMegabyteParagraphs = 12000; // of about 90 characters

// Types one character at the caret and waits until it is laid out and painted.
double TypeOne(TextControl &control, QChar c)
{
    QElapsedTimer timer;
    timer.start();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&control, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&control, &release);
    QApplication::processEvents();
    control.viewport()->repaint();
    return timer.nsecsElapsed() / 1e6;
}

// Median and worst milliseconds per key over @p keys presses.
void Typing(const char *what, TextControl &control, int keys)
{
    std::vector<double> times;
    times.reserve(keys);
    for (int i = 0; i < keys; ++i)
        times.push_back(TypeOne(control, QChar(u'a' + i % 26)));
    std::sort(times.begin(), times.end());
    std::printf("%-44s median %7.2f ms  worst %7.2f ms per key\n", what, times[times.size() / 2],
                times.back());
}

void Place(TextControl &control, int position)
{
    control.SetSelStart(position);
    control.ensureCursorVisible();
    QApplication::processEvents();
}

// The longest pause between two rounds of the event loop over @p ms milliseconds.
qint64 LongestPause(int ms)
{
    QElapsedTimer whole;
    whole.start();
    QElapsedTimer round;
    round.start();
    qint64 longest = 0;
    while (whole.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        longest = std::max(longest, round.restart());
    }
    return longest;
}

// A copied column of @p lines rows of about ten characters handed to the jotter.
void HandedColumn(int lines, int keys)
{
    QString text;
    text.reserve(qsizetype(lines) * 11);
    for (int i = 0; i < lines; ++i)
        text += QString::number(qint64(i) * 7919 % 1000003) + QStringLiteral(" cm\r\n");
    JotterState &jotter = App().jotter;
    jotter.JotterColumnText = text;
    jotter.JotterHandOver = 1;

    QElapsedTimer timer;
    timer.start();
    frmJotter window;
    window.show();
    TextControl &control = window.ThisTextCtrl();
    QApplication::processEvents();
    control.viewport()->repaint();
    std::printf("\n%d-line column (%lld characters) handed to the jotter, shown: %lld ms\n", lines,
                (long long)text.size(), (long long)timer.elapsed());
    std::printf("longest pause of the window while the rest is laid out (first 3 s): %lld ms\n",
                (long long)LongestPause(3000));
    timer.restart();
    control.moveCursor(QTextCursor::End);
    control.ensureCursorVisible();
    QApplication::processEvents();
    control.viewport()->repaint();
    std::printf("jump to the end of the text and paint: %lld ms\n", (long long)timer.elapsed());
    control.document()->documentLayout()->documentSize();
    Typing("typing at the end of the column", control, keys);
    Place(control, int(text.size() / 2));
    Typing("typing in the middle of the column", control, keys);
    Place(control, 0);
    Typing("typing at the top of the column", control, keys);
    window.SetJotterModified(false);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const auto option = [&arguments](const char *name, int fallback) {
        const qsizetype at = arguments.indexOf(QLatin1String(name));
        return at >= 0 && at + 1 < arguments.size() ? std::max(1, arguments.at(at + 1).toInt()) : fallback;
    };
    const int keys = option("--keys", 40);
    const int lines = option("--lines", 1000000);

    TextControl control;
    control.resize(900, 700);
    control.show();

    // A text of about 1 MB.
    QString text;
    for (int p = 0; p < kMegabyteParagraphs; ++p)
        text += QStringLiteral("Paragraph %1 of a long note, with enough words in it to wrap once or twice.\n").arg(p);
    QElapsedTimer timer;
    timer.start();
    control.SetText(text);
    control.document()->documentLayout()->documentSize();
    QApplication::processEvents();
    std::printf("1 MB text (%lld characters) set and laid out: %lld ms\n", (long long)text.size(),
                (long long)timer.elapsed());
    Place(control, int(text.size() / 2));
    Typing("typing in the middle of a 1 MB text", control, keys);

    // The table at the end of the text, built and filled as one edit.
    control.moveCursor(QTextCursor::End);
    timer.restart();
    control.BeginEdit();
    const int id = control.TableInsert(kRows, kColumns);
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            control.SetTableCellText(id, row, column, QStringLiteral("cell %1.%2").arg(row).arg(column));
            control.SetTableCellAttribute(id, row, column, TextTables::Width, 1800);
        }
    }
    control.EndEdit();
    QApplication::processEvents();
    control.viewport()->repaint();
    std::printf("%d x %d table inserted and filled in one edit: %lld ms\n", kRows, kColumns,
                (long long)timer.elapsed());

    // The RTF of that table alone, opened as the jotter opens a file.
    {
        TextControl alone;
        alone.BeginEdit();
        const int only = alone.TableInsert(kRows, kColumns);
        for (int row = 1; row <= kRows; ++row) {
            for (int column = 1; column <= kColumns; ++column) {
                alone.SetTableCellText(only, row, column, QStringLiteral("cell %1.%2").arg(row).arg(column));
                alone.SetTableCellAttribute(only, row, column, TextTables::Width, 1800);
            }
        }
        alone.EndEdit();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("table.rtf"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(WriteRtf(*alone.document()));
        file.close();
        TextControl opened;
        opened.resize(900, 700);
        opened.show();
        QApplication::processEvents();
        timer.restart();
        opened.LoadFile(path, DocumentFormat::Rtf);
        QApplication::processEvents();
        opened.viewport()->repaint();
        std::printf("the %d x %d table's RTF (%lld bytes) opened and shown: %lld ms\n", kRows, kColumns,
                    (long long)QFileInfo(path).size(), (long long)timer.elapsed());
    }

    Place(control, int(text.size() / 2));
    Typing("typing before the table (1 MB text above)", control, keys);
    Place(control, control.TableCellStart(id, kRows / 2, 3));
    Typing("typing in cell (1000, 3) of the table", control, keys);
    Place(control, control.TableCellStart(id, 1, 1));
    Typing("typing in cell (1, 1) of the table", control, keys);

    // Replace All over the 1 MB text: one instance in each of its paragraphs.
    RecordingMessenger answers; // confirms and takes the summary
    control.SetSelStart(0);
    JotterFindRun run(control);
    timer.restart();
    run.ReplaceAll(QStringLiteral("long note"), QStringLiteral("short note"));
    std::printf("Replace All of %d instances in the 1 MB text: %lld ms\n", run.ReplacementCount(),
                (long long)timer.elapsed());

    HandedColumn(lines, keys);
    return 0;
}
