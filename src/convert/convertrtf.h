#pragma once

#include <QIODevice>

struct TableSlot;

/**
 * Writes to @p out the RTF of a new jotter text (Cambria 12 on a page with
 * 240-twip margins) to which "Make RTF text table" appended every row and
 * column of @p slot, exactly as the jotter saves it. The text is made and
 * written a few thousand rows at a time, so a table of 100,000 rows never
 * needs the memory of all its cells as a document at once. False when @p
 * out takes no more.
 */
bool WriteRtfTextTable(const TableSlot &slot, QIODevice &out);
