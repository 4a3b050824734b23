#pragma once

#include <QIcon>

/**
 * The launcher's pictures, painted at every size they are asked for: one per suite program
 * (a book, a chest, a magnifier, a quill, a column) and the launcher's own (a shield with
 * an upward arrow).
 */
class ElevonIcons
{
public:
    /** The picture of suite program @p index (0 to 4, in button order). */
    static QIcon ProgramIcon(int index);
    /** The launcher's window picture. */
    static QIcon WindowIcon();
};
