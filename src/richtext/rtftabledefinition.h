#pragma once

#include <QColor>
#include <QList>
#include <QTextCharFormat>

/** A table cell as the \cellx that ends it and the properties before it define it; lengths in twips. */
struct RtfCellDefinition
{
    /** \cellxN: the cell's right edge. */
    int rightTwips = 0;
    /** \clcbpatN: invalid for none. */
    QColor background;
    /** The widest of the cell's \clbrdr* borders (\brdrwN); -1 for none given. */
    int borderTwips = -1;
    /** \clpadlN, \clpadrN; -1 for none given. */
    int paddingLeftTwips = -1;
    int paddingRightTwips = -1;
    QTextCharFormat::VerticalAlignment verticalAlignment = QTextCharFormat::AlignTop;
    /** \clmgf, \clmrg, \clvmgf, \clvmrg. */
    bool mergeFirst = false;
    bool mergePrevious = false;
    bool verticalMergeFirst = false;
    bool verticalMergePrevious = false;
};

/** A table row as \trowd and the words after it define it; lengths in twips. */
struct RtfRowDefinition
{
    /** \trleftN and \trgaphN. */
    int leftTwips = 0;
    int gapTwips = 0;
    /** The widest of the row's \trbrdr* borders; -1 for none given. */
    int borderTwips = -1;
    /** \trql, \trqc, \trqr. */
    Qt::Alignment alignment = Qt::AlignLeft;
    /** One definition a \cellx, at most RtfTableBuilder::MaxColumns. */
    QList<RtfCellDefinition> cells;
};
