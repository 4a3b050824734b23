#include "rtfdocumentwriter.h"

#include "documentpage.h"
#include "rtfproperties.h"
#include "rtftablegeometry.h"
#include "texttables.h"
#include "rtfwritepicture.h"
#include "twips.h"

#include <QFont>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Page height beyond which a document's page is taken as endless (an editor's view).
constexpr double EndlessPage = 1.0e6;
// The width of the text when the document has no page: Letter paper with
// the one-and-a-quarter-inch margins RTF assumes.
constexpr long long DefaultTextWidth = 12240 - 2 * 1800;

long long ToTwips(double pixels)
{
    return std::llround(pixels * Twips::PerPixel);
}

bool HasBrush(const QTextFormat &format, int property)
{
    return format.hasProperty(property) && format.brushProperty(property).style() != Qt::NoBrush;
}

QString FamilyOf(const QTextCharFormat &format)
{
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}

double PointSizeOf(const QFont &font)
{
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    if (font.pixelSize() > 0)
        return font.pixelSize() * 0.75; // 96 pixels to 72 points
    return 12.0;
}

// A link's target inside the quotes of a HYPERLINK field: the field's own
// escapes for backslash and quote come before the file's.
QString FieldArgument(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u'"')
            escaped.append(u'\\');
        escaped.append(c);
    }
    return escaped;
}

} // namespace

RtfDocumentWriter::RtfDocumentWriter(const QTextDocument &document)
    : m_document(document), m_out(qsizetype(document.characterCount()) * 2 + 4096),
      m_tables(document.defaultFont().family())
{
}

QByteArray RtfDocumentWriter::Write()
{
    WriteFrame(*m_document.rootFrame());
    const QByteArray body = m_out.Take();

    // The tables know their fonts and colours only now that the body is written.
    RtfWriteStream file(body.size() + 1024);
    WriteHeader(file);
    file.Raw(body);
    file.EndLine();
    file.Raw("}");
    file.NewLine();
    return file.Take();
}

void RtfDocumentWriter::WriteHeader(RtfWriteStream &out) const
{
    out.Raw("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1");
    out.NewLine();
    m_tables.Write(out);
    out.Word("deftab", ToTwips(m_document.defaultTextOption().tabStopDistance()));

    const QTextFrameFormat root = m_document.rootFrame()->frameFormat();
    if (root.hasProperty(RtfProperty::PageWidthTwips) || root.hasProperty(RtfProperty::PageLeftTwips)) {
        // The page an editor keeps beside its view, in exact twips.
        const DocumentPage exact = PageOf(m_document);
        out.Word("paperw", exact.widthTwips);
        out.Word("paperh", exact.heightTwips);
        out.Word("margl", exact.leftTwips);
        out.Word("margr", exact.rightTwips);
        out.Word("margt", exact.topTwips);
        out.Word("margb", exact.bottomTwips);
        out.NewLine();
        return;
    }
    // Otherwise the page is written when the document has one of its own;
    // an editor that only wraps the text to its window gives it no height.
    const QSizeF page = m_document.pageSize();
    const bool hasPage = page.width() > 0 && page.height() > 0 && page.height() < EndlessPage;
    if (hasPage) {
        out.Word("paperw", ToTwips(page.width()));
        out.Word("paperh", ToTwips(page.height()));
    }
    const double margin = m_document.documentMargin();
    if (hasPage || root.leftMargin() != margin || root.rightMargin() != margin ||
        root.topMargin() != margin || root.bottomMargin() != margin) {
        out.Word("margl", ToTwips(root.leftMargin()));
        out.Word("margr", ToTwips(root.rightMargin()));
        out.Word("margt", ToTwips(root.topMargin()));
        out.Word("margb", ToTwips(root.bottomMargin()));
    }
    out.NewLine();
}

void RtfDocumentWriter::WriteFrame(const QTextFrame &frame)
{
    for (auto it = frame.begin(); !it.atEnd(); ++it) {
        if (const QTextFrame *child = it.currentFrame()) {
            if (const auto *table = qobject_cast<const QTextTable *>(child))
                WriteTable(*table);
            else
                WriteFrame(*child); // a plain frame's paragraphs are the text's own
        } else if (!TextTables::IsBandJoint(it.currentBlock())) {
            // Every paragraph ends with \par, the last one too, as word
            // processors write it: the last \par is the final paragraph's
            // mark, and an empty last paragraph keeps its format with it.
            // The joint between two bands of a table is none: without a
            // paragraph between them their rows are one table.
            WriteBlock(it.currentBlock(), false, "par");
        }
    }
}

void RtfDocumentWriter::WriteTable(const QTextTable &table)
{
    const RtfTableGeometry geometry(table, TextWidthTwips());
    const int rows = table.rows();
    const int columns = table.columns();
    for (int row = 0; row < rows; ++row) {
        WriteRowDefinition(table, row, geometry.Row(row));
        for (int column = 0; column < columns; ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            if (cell.row() == row && cell.column() == column) {
                WriteCell(cell);
            } else {
                // A position a merged cell covers: an empty cell of its own.
                m_out.Raw("\\pard\\intbl\\cell");
                m_out.NewLine();
            }
        }
        m_out.Word("row");
        m_out.NewLine();
    }
}

void RtfDocumentWriter::WriteRowDefinition(const QTextTable &table, int row,
                                           const RtfRowGeometry &geometry)
{
    const QTextTableFormat format = table.format();
    const int columns = table.columns();

    long long gap = ToTwips(format.cellPadding());
    for (int column = 0; column < columns; ++column) {
        const QTextFormat cellFormat = table.cellAt(row, column).format();
        if (cellFormat.hasProperty(RtfProperty::RowGapTwips)) {
            gap = cellFormat.property(RtfProperty::RowGapTwips).toLongLong();
            break;
        }
        // A table made here has no gap of its own: programs that read only
        // the row's gap still see the space its first cell keeps.
        if (column == 0 && cellFormat.hasProperty(RtfProperty::CellPaddingLeftTwips))
            gap = cellFormat.intProperty(RtfProperty::CellPaddingLeftTwips);
    }
    m_out.Word("trowd");
    m_out.Word("trgaph", gap);
    m_out.Word("trleft", geometry.left);
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter)
        m_out.Word("trqc");
    else if (alignment & Qt::AlignRight)
        m_out.Word("trqr");
    m_out.NewLine();

    const long long tableBorder =
        format.borderStyle() == QTextFrameFormat::BorderStyle_None ? 0 : ToTwips(format.border());
    for (int column = 0; column < columns; ++column) {
        const QTextTableCell cell = table.cellAt(row, column);
        const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
        if (cell.rowSpan() > 1)
            m_out.Word(cell.row() == row ? "clvmgf" : "clvmrg");
        if (cell.columnSpan() > 1)
            m_out.Word(cell.column() == column ? "clmgf" : "clmrg");
        switch (cellFormat.verticalAlignment()) {
        case QTextCharFormat::AlignMiddle:
            m_out.Word("clvertalc");
            break;
        case QTextCharFormat::AlignBottom:
            m_out.Word("clvertalb");
            break;
        default:
            break;
        }
        const long long border =
            cellFormat.hasProperty(RtfProperty::CellBorderTwips)
                ? cellFormat.property(RtfProperty::CellBorderTwips).toLongLong()
                : tableBorder;
        if (border > 0) {
            for (const char *side : {"clbrdrt", "clbrdrl", "clbrdrb", "clbrdrr"}) {
                m_out.Word(side);
                m_out.Word("brdrs");
                m_out.Word("brdrw", border);
            }
        } else if (cellFormat.hasProperty(RtfProperty::CellBorderTwips)) {
            // A cell whose lines were taken away says so, against the table's lines.
            for (const char *side : {"clbrdrt", "clbrdrl", "clbrdrb", "clbrdrr"}) {
                m_out.Word(side);
                m_out.Word("brdrnone");
            }
        }
        if (HasBrush(cellFormat, QTextFormat::BackgroundBrush))
            m_out.Word("clcbpat", m_tables.ColorIndex(cellFormat.background().color()));
        // The space beside the text, in twips (the fl/fr 3 say so).
        if (cellFormat.hasProperty(RtfProperty::CellPaddingLeftTwips)) {
            m_out.Word("clpadl", cellFormat.intProperty(RtfProperty::CellPaddingLeftTwips));
            m_out.Word("clpadfl", 3);
        }
        if (cellFormat.hasProperty(RtfProperty::CellPaddingRightTwips)) {
            m_out.Word("clpadr", cellFormat.intProperty(RtfProperty::CellPaddingRightTwips));
            m_out.Word("clpadfr", 3);
        }
        m_out.Word("cellx", geometry.rightEdges.at(column));
        m_out.NewLine();
    }
}

void RtfDocumentWriter::WriteCell(const QTextTableCell &cell)
{
    // A table inside the cell is written as the cell's own paragraphs:
    // its text stays, in order, inside the outer cell.
    const QTextBlock last = cell.lastCursorPosition().block();
    for (QTextBlock block = cell.firstCursorPosition().block(); block.isValid();
         block = block.next()) {
        const bool isLast = block == last;
        WriteBlock(block, true, isLast ? "cell" : "par");
        if (isLast)
            break;
    }
}

void RtfDocumentWriter::WriteBlock(const QTextBlock &block, bool inTable, const char *end)
{
    const QTextBlockFormat format = block.blockFormat();
    const auto breaks = format.pageBreakPolicy();
    if (!inTable && (breaks & QTextFormat::PageBreak_AlwaysBefore)) {
        m_out.Word("page");
        m_out.NewLine();
    }

    m_out.Word("pard");
    if (inTable)
        m_out.Word("intbl");
    if (const QTextList *list = block.textList()) {
        // A list item stands at its list's indent, its marker before it.
        m_out.Raw(ParagraphWords(format, list->format().indent()));
        WriteListMarker(block, *list);
    } else {
        const int formatIndex = block.blockFormatIndex();
        auto words = m_paragraphWords.constFind(formatIndex);
        if (words == m_paragraphWords.cend())
            words = m_paragraphWords.insert(formatIndex, ParagraphWords(format, 0));
        m_out.Raw(*words);
    }

    WriteRuns(block);
    if (block.length() <= 1) {
        // An empty paragraph keeps its font and size for the line it takes.
        SelectCharFormat(block.charFormatIndex(), block.charFormat());
    }
    m_out.Word(end);
    m_out.NewLine();
    if (!inTable && (breaks & QTextFormat::PageBreak_AlwaysAfter)) {
        m_out.Word("page");
        m_out.NewLine();
    }
}

void RtfDocumentWriter::WriteRuns(const QTextBlock &block)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const QTextCharFormat format = fragment.charFormat();
        const QString href = format.isAnchor() ? format.anchorHref() : QString();
        if (href != m_link) {
            if (!m_link.isEmpty())
                CloseLink();
            if (!href.isEmpty())
                OpenLink(href);
        }
        const QString text = fragment.text();
        // A picture takes no character format: its size is its own.
        if (format.isImageFormat()) {
            const QTextImageFormat image = format.toImageFormat();
            for (const QChar c : text) {
                if (c == QChar::ObjectReplacementCharacter)
                    WritePicture(image);
                else
                    m_out.Text(QStringView(&c, 1));
            }
        } else {
            SelectCharFormat(fragment.charFormatIndex(), format);
            m_out.Text(text);
        }
    }
    if (!m_link.isEmpty())
        CloseLink();
}

void RtfDocumentWriter::WritePicture(const QTextImageFormat &format)
{
    const std::optional<RtfPicture> picture = RtfPictureOf(m_document, format);
    if (!picture)
        return; // no image by that name: nothing to write but the name
    m_out.Raw(picture->jpeg ? "{\\pict\\jpegblip" : "{\\pict\\pngblip");
    m_out.Word("picw", picture->pixels.width());
    m_out.Word("pich", picture->pixels.height());
    m_out.Word("picwgoal", ToTwips(picture->shown.width()));
    m_out.Word("pichgoal", ToTwips(picture->shown.height()));
    m_out.Hex(picture->data);
    m_out.Raw("}");
}

void RtfDocumentWriter::OpenLink(const QString &href)
{
    // The instruction is no group of its own: some readers then take it for the text.
    m_out.Raw("{\\field{\\*\\fldinst HYPERLINK ");
    // A target inside the document is a bookmark: HYPERLINK \l "name".
    if (href.startsWith(u'#')) {
        m_out.Raw("\\\\l ");
        m_out.Raw("\"");
        m_out.Text(FieldArgument(href.mid(1)));
    } else {
        m_out.Raw("\"");
        m_out.Text(FieldArgument(href));
    }
    m_out.Raw("\"}{\\fldrslt{");
    m_link = href;
    m_charIndexOutside = m_charIndex;
    m_charWordsOutside = m_charWordsInForce;
}

void RtfDocumentWriter::CloseLink()
{
    m_out.Raw("}}}");
    // The groups end, and with them whatever format the link's text had.
    m_charIndex = m_charIndexOutside;
    m_charWordsInForce = m_charWordsOutside;
    m_link.clear();
}

void RtfDocumentWriter::SelectCharFormat(int index, const QTextCharFormat &format)
{
    if (index == m_charIndex)
        return;
    auto words = m_charWords.constFind(index);
    if (words == m_charWords.cend())
        words = m_charWords.insert(index, CharFormatWords(TextTables::CharacterFormat(format)));
    // Two formats of the document may write the same words (a property set
    // to its default, say): the file then needs no change of format.
    if (*words != m_charWordsInForce) {
        m_out.Raw(*words);
        m_charWordsInForce = *words;
    }
    m_charIndex = index;
}

QByteArray RtfDocumentWriter::CharFormatWords(const QTextCharFormat &format)
{
    RtfWriteStream out(64);
    // \plain first: each run states its whole format, whatever came before.
    out.Word("plain");
    const QFont defaultFont = m_document.defaultFont();
    const QString family = FamilyOf(format);
    out.Word("f", m_tables.FontIndex(family.isEmpty() ? defaultFont.family() : family));

    double points = format.fontPointSize();
    if (points <= 0 && format.hasProperty(QTextFormat::FontPixelSize))
        points = format.intProperty(QTextFormat::FontPixelSize) * 0.75;
    if (points <= 0)
        points = PointSizeOf(defaultFont);
    out.Word("fs", std::clamp<long long>(std::llround(points * 2), 1, 32767));

    if (format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() >= QFont::DemiBold)
        out.Word("b");
    if (format.fontItalic())
        out.Word("i");
    QTextCharFormat::UnderlineStyle underline = QTextCharFormat::NoUnderline;
    if (format.hasProperty(QTextFormat::TextUnderlineStyle))
        underline = format.underlineStyle();
    else if (format.boolProperty(QTextFormat::FontUnderline))
        underline = QTextCharFormat::SingleUnderline;
    switch (underline) {
    case QTextCharFormat::SingleUnderline:
        out.Word("ul");
        break;
    case QTextCharFormat::DashUnderline:
        out.Word("uldash");
        break;
    case QTextCharFormat::DotLine:
        out.Word("uld");
        break;
    case QTextCharFormat::DashDotLine:
        out.Word("uldashd");
        break;
    case QTextCharFormat::DashDotDotLine:
        out.Word("uldashdd");
        break;
    case QTextCharFormat::WaveUnderline:
        out.Word("ulwave");
        break;
    default:
        break; // the spell checker's line is no format of the text
    }
    if (format.fontStrikeOut())
        out.Word("strike");
    switch (format.verticalAlignment()) {
    case QTextCharFormat::AlignSuperScript:
        out.Word("super");
        break;
    case QTextCharFormat::AlignSubScript:
        out.Word("sub");
        break;
    default:
        break;
    }
    switch (format.fontCapitalization()) {
    case QFont::AllUppercase:
        out.Word("caps");
        break;
    case QFont::SmallCaps:
        out.Word("scaps");
        break;
    default:
        break;
    }
    if (HasBrush(format, QTextFormat::ForegroundBrush))
        out.Word("cf", m_tables.ColorIndex(format.foreground().color()));
    if (HasBrush(format, QTextFormat::BackgroundBrush)) {
        // Shading for the readers that take any colour, highlight for those
        // that know only the marker pen; both name the same entry.
        const int color = m_tables.ColorIndex(format.background().color());
        out.Word("chcbpat", color);
        out.Word("highlight", color);
    }
    out.Space();
    return out.Take();
}

void RtfDocumentWriter::WriteListMarker(const QTextBlock &block, const QTextList &list)
{
    // The marker as text for every reader ({\pntext}), and the numbering it
    // comes from for those that number paragraphs themselves ({\*\pn}).
    const QTextListFormat format = list.format();
    QString marker;
    const char *numbering = nullptr;
    switch (format.style()) {
    case QTextListFormat::ListDisc:
        marker = QString(QChar(0x2022));
        break;
    case QTextListFormat::ListCircle:
        marker = QString(QChar(0x25E6));
        break;
    case QTextListFormat::ListSquare:
        marker = QString(QChar(0x25AA));
        break;
    case QTextListFormat::ListLowerAlpha:
        numbering = "pnlcltr";
        break;
    case QTextListFormat::ListUpperAlpha:
        numbering = "pnucltr";
        break;
    case QTextListFormat::ListLowerRoman:
        numbering = "pnlcrm";
        break;
    case QTextListFormat::ListUpperRoman:
        numbering = "pnucrm";
        break;
    default:
        numbering = "pndec";
        break;
    }
    if (numbering)
        marker = list.itemText(block);
    m_out.Raw("{\\pntext ");
    m_out.Text(marker);
    m_out.Raw("\\tab}{\\*\\pn");
    if (numbering) {
        m_out.Word("pnlvlbody");
        m_out.Word(numbering);
        m_out.Word("pnstart", 1); // lists of this Qt count from 1
        m_out.Word("pnindent", 0);
        m_out.Raw("{\\pntxta .}}");
    } else {
        m_out.Word("pnlvlblt");
        m_out.Word("pnindent", 0);
        m_out.Raw("{\\pntxtb ");
        m_out.Text(marker);
        m_out.Raw("}}");
    }
}

QByteArray RtfDocumentWriter::ParagraphWords(const QTextBlockFormat &format, int listIndent)
{
    RtfWriteStream out(64);
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignJustify)
        out.Word("qj");
    else if (alignment & Qt::AlignHCenter)
        out.Word("qc");
    else if (alignment & Qt::AlignRight)
        out.Word("qr");

    const double left =
        format.leftMargin() + (format.indent() + listIndent) * m_document.indentWidth();
    if (const long long twips = ToTwips(left))
        out.Word("li", twips);
    if (const long long twips = ToTwips(format.rightMargin()))
        out.Word("ri", twips);
    if (const long long twips = ToTwips(format.textIndent()))
        out.Word("fi", twips);
    if (const long long twips = ToTwips(format.topMargin()))
        out.Word("sb", twips);
    if (const long long twips = ToTwips(format.bottomMargin()))
        out.Word("sa", twips);

    const double height = format.lineHeight();
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        if (height > 0 && height != 100) {
            out.Word("sl", std::llround(height * 240 / 100)); // 240: one line of a 12 point font
            out.Word("slmult", 1);
        }
        break;
    case QTextBlockFormat::FixedHeight:
        if (height > 0)
            out.Word("sl", -ToTwips(height)); // negative: exactly this high
        break;
    case QTextBlockFormat::MinimumHeight:
        if (height > 0) {
            out.Word("sl", ToTwips(height));
            out.Word("slmult", 0);
        }
        break;
    default:
        break;
    }

    for (const QTextOption::Tab &tab : format.tabPositions()) {
        switch (tab.type) {
        case QTextOption::RightTab:
            out.Word("tqr");
            break;
        case QTextOption::CenterTab:
            out.Word("tqc");
            break;
        case QTextOption::DelimiterTab:
            out.Word("tqdec");
            break;
        case QTextOption::LeftTab:
            break;
        }
        out.Word("tx", ToTwips(tab.position));
    }
    out.Space();
    return out.Take();
}

long long RtfDocumentWriter::TextWidthTwips() const
{
    if (m_document.rootFrame()->frameFormat().hasProperty(RtfProperty::PageWidthTwips))
        return PageOf(m_document).TextWidthTwips();
    const double page = m_document.pageSize().width();
    if (page <= 0)
        return DefaultTextWidth;
    const QTextFrameFormat root = m_document.rootFrame()->frameFormat();
    return std::max<long long>(Twips::PerInch,
                               ToTwips(page - root.leftMargin() - root.rightMargin()));
}
