#pragma once

#include <QByteArrayView>

/** The RTF control words the reader acts on; everything else is Unknown. */
enum class RtfWord {
    Unknown,
    // The document
    Ansi, Mac, Pc, Pca, AnsiCodePage, DefaultFont, FontTable, ColourTable,
    PaperWidth, PaperHeight, MarginLeft, MarginRight, MarginTop, MarginBottom,
    // Destinations read past, with nothing lost
    SkippedDestination,
    // Destinations whose content the document cannot keep
    Header, Footer, Footnote, Annotation, Object, DrawingObject, ShapeInstructions,
    // Destinations read as text
    ShapePicture, ObjectResult,
    // Fields
    Field, FieldInstruction, FieldResult,
    // Text
    Par, Line, Tab, Page, Section, Cell, Row, NestCell, NestRow, Unicode, UnicodeSkip, FootnoteMark,
    EmDash, EnDash, EmSpace, EnSpace, QuarterEmSpace, Bullet, LeftQuote, RightQuote,
    LeftDoubleQuote, RightDoubleQuote, ZeroWidthJoiner, ZeroWidthNonJoiner, LeftToRightMark,
    RightToLeftMark,
    // Characters
    Plain, Font, FontSize, Bold, Italic, Underline, UnderlineDotted, UnderlineDashed,
    UnderlineWavy, UnderlineOther, UnderlineNone, Strike, StrikeDouble, Superscript, Subscript,
    NoSuperSub, Up, Down, Caps, SmallCaps, Foreground, Background, Highlight,
    // Paragraphs
    Pard, AlignLeft, AlignCentre, AlignRight, AlignJustify, LeftIndent, RightIndent, FirstIndent,
    SpaceBefore, SpaceAfter, LineSpacing, LineMultiple, TabStop, BarTab, TabRight, TabCentre,
    TabDecimal, InTable, TableLevel, PageBreakBefore,
    // Tables
    RowDefaults, RowLeft, RowGap, RowAlignLeft, RowAlignCentre, RowAlignRight, CellRight,
    CellBackground, CellPaddingLeft, CellPaddingRight, CellMergeFirst, CellMerge,
    CellVerticalMergeFirst, CellVerticalMerge, CellTop, CellMiddle, CellBottom, CellBorder,
    RowBorder, OtherBorder, BorderWidth, BorderNone,
    // Pictures
    Picture, Png, Jpeg, OtherPicture, PictureWidth, PictureHeight, PictureGoalWidth,
    PictureGoalHeight, PictureScaleX, PictureScaleY,
    // Font and colour tables
    FontCharset, FontCodePage, Red, Green, Blue,
};

/** The word named @p name (the letters of a control word). */
RtfWord RtfWordNamed(QByteArrayView name);
