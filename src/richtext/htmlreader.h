#pragma once

#include "documentread.h"

#include <QByteArrayView>
#include <QString>

class QTextDocument;

/**
 * Reads HTML @p html into @p document (cleared first). The charset comes from
 * a byte-order mark, else the page's <meta>, else the shared detection (UTF-8
 * or Windows-1252). Nothing remote is ever fetched: the document keeps a
 * resource policy that serves only PNG and JPEG files inside
 * @p resourceFolder (empty: none), and the pictures found there are loaded
 * into the document before the read returns.
 */
DocumentReadResult ReadHtml(QByteArrayView html, QTextDocument &document,
                            const QString &resourceFolder = QString());

/**
 * The charset the page names in a <meta charset> or <meta http-equiv
 * content="...; charset=..."> among its first bytes, lower case; empty when none.
 */
QByteArray HtmlMetaCharset(QByteArrayView html);
