#pragma once

#include "frmindent.h"
#include "pagesetuprecord.h"

class QWidget;
class TextControl;

// The jotter's format commands. Each shows its dialog modally over @p owner
// and acts on @p control; giving the focus back to the text is the caller's.

/** "&Page setup": the page dialog in centimetres on the control's page; "Ok" sets the page. */
void PageSetupCommand(TextControl &control, QWidget *owner);
/** "Set ta&bs" (Ctrl+T): the tab dialog, which sets the stops itself. */
void TabsCommand(TextControl &control, QWidget *owner);
/** "&Indent paragraph" (Ctrl+4): the indent dialog, then FinishIndent(). */
void IndentCommand(TextControl &control, QWidget *owner);
/** "Align te&xt" (Ctrl+2): the alignment dialog, then FinishAlign(). */
void AlignCommand(TextControl &control, QWidget *owner);

/** After the page dialog: the record's six values become @p control's page where they differ from it. */
void FinishPageSetup(TextControl &control, const PageSetupRecord &record);

/**
 * After the indent dialog closed by @p closing: "&Indent" indents the
 * selected paragraphs by the program's indent factor in widths of their
 * first tab stop (FirstTabStopTwips()), "&Delete paragraph indentation"
 * takes their indentation away, Cancel changes nothing.
 */
void FinishIndent(TextControl &control, frmIndent::Closing closing);

/** After the alignment dialog: when @p accepted, the program's alignment choice for the selected paragraphs. */
void FinishAlign(TextControl &control, bool accepted);
