#pragma once

class QTextDocument;

/**
 * How deep tables may nest in a document that is read. The layout measures a
 * nested table's cells again for every table around it, so its time doubles
 * with each level: a page of tables nested twenty deep (a few broken tags
 * make one) would take minutes to show. No real document nests deeper.
 */
inline constexpr int MaxTableDepth = 8;

/**
 * Turns every table of @p document nested deeper than MaxTableDepth into its
 * text, a paragraph for each cell, where the table stood; true when any was.
 */
bool FlattenDeepTables(QTextDocument &document);
