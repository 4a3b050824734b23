#include "tabledepth.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>

namespace {

/** The tables inside @p frame, @p depth tables deep already, that lie one level beyond the limit. */
void CollectTooDeep(QTextFrame *frame, int depth, QList<QTextTable *> &found)
{
    for (QTextFrame *child : frame->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(child);
        const int inside = table ? depth + 1 : depth;
        if (table && inside > MaxTableDepth)
            found.append(table); // its own inner tables go with it
        else
            CollectTooDeep(child, inside, found);
    }
}

} // namespace

bool FlattenDeepTables(QTextDocument &document)
{
    QList<QTextTable *> tooDeep;
    CollectTooDeep(document.rootFrame(), 0, tooDeep);
    // From the end, so the positions of the tables before stay as they are.
    std::sort(tooDeep.begin(), tooDeep.end(),
              [](const QTextTable *a, const QTextTable *b) { return a->firstPosition() > b->firstPosition(); });
    for (QTextTable *table : std::as_const(tooDeep)) {
        QTextCursor cursor(&document);
        cursor.setPosition(table->firstPosition());
        cursor.setPosition(table->lastPosition(), QTextCursor::KeepAnchor);
        const QString text = cursor.selection().toPlainText();
        cursor.setPosition(table->firstPosition() - 1);
        cursor.setPosition(table->lastPosition() + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.insertText(text);
    }
    return !tooDeep.isEmpty();
}
