// Typing in the jotter's editor: in a 1 MB text, and outside and inside a
// table of 2,000 rows x 5 columns, each key press measured with the layout
// and the repaint it causes, as a person would wait for it. Also building
// and filling that table as one edit, as the table import does; and
// Replace All over that text.
//
//   QT_QPA_PLATFORM=offscreen build/bin/lattica-editorbench [--keys N]

#include "jotterfindrun.h"
#include "recordingmessenger.h"
#include "textcontrol.h"
#include "texttables.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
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

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int keys = 40;
    const QStringList arguments = app.arguments();
    const qsizetype at = arguments.indexOf(QStringLiteral("--keys"));
    if (at >= 0 && at + 1 < arguments.size())
        keys = std::max(1, arguments.at(at + 1).toInt());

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
    return 0;
}
