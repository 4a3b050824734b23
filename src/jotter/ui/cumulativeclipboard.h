#pragma once

#include <QByteArray>
#include <QString>

class QWidget;
class TextControl;

/*
 * The cumulative clipboard: pieces of the jotter's text, with their
 * formatting, collected one after another for the program run in
 * App().jotter.CumulativeClipboardRtf, each followed by a dashed line.
 */

/** What follows every deposit: an empty line, 64 hyphens, an empty line (CR LF line ends). */
QString CumulativeClipboardSeparator();

/** Empties @p box and loads the cumulative clipboard into it; the caret goes to the end. */
void LoadCumulativeClipboard(TextControl &box);

/** Ctrl+Y: deposits the selection of @p control as RTF when there is one, else shows the clipboard window modally over @p owner. */
void CumulativeClipboardCommand(TextControl &control, QWidget *owner);

/** Appends @p rtf and the separator to the cumulative clipboard and says so. */
void DepositInClipboard(const QByteArray &rtf);
