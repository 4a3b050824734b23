#pragma once

#include <QFlags>
#include <QStringList>

/**
 * Kinds of content a reader met in a file but could not keep in the
 * document. A later save would write the file without them, so the editor
 * warns first and the converter names them.
 */
enum class DroppedContent : unsigned {
    Headers = 0x01,   ///< page headers
    Footers = 0x02,   ///< page footers
    Notes = 0x04,     ///< footnote and endnote bodies
    Pictures = 0x08,  ///< pictures of a kind other than PNG and JPEG
    Objects = 0x10,   ///< embedded objects (OLE and the like)
    Comments = 0x20,  ///< annotations and comments
    Other = 0x40,     ///< anything else the reader left out
};
Q_DECLARE_FLAGS(DroppedContents, DroppedContent)
Q_DECLARE_OPERATORS_FOR_FLAGS(DroppedContents)

/** The kinds in @p dropped as words, in the order of the enum, e.g. "headers", "pictures". */
QStringList DroppedContentNames(DroppedContents dropped);
