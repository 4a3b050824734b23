#pragma once

#include <QByteArray>

class QTextDocument;

/**
 * @p document as HTML in UTF-8. A big table the editor keeps in bands
 * (TextTables) is written as the one table it is.
 */
QByteArray WriteHtml(const QTextDocument &document);
