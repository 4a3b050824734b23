#include "docxbodyreader.h"

#include "docxnumbering.h"
#include "docxpackage.h"
#include "docxrelationships.h"
#include "docxstyles.h"
#include "docxxml.h"
#include "rtfproperties.h"
#include "twips.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <QXmlStreamReader>

namespace {

using DocxXml::Attribute;
using DocxXml::SkipElement;

// Nesting of content controls, fields and tables past this is no real document.
constexpr int kMaxDepth = 48;
constexpr int kMaxColumns = 64;
constexpr int kMaxRowsPerTable = 1000;
constexpr qint64 kMaxPictureBytes = 32 * 1024 * 1024;
// All pictures of one document together, unpacked.
constexpr qint64 kMaxAllPictureBytes = 256 * 1024 * 1024;
constexpr int kMaxPictureSide = 16384;
// A picture's size in the file: English metric units, 914400 an inch, 9525 a pixel.
constexpr qint64 kEmuPerPixel = 9525;
// Word's cell margin when a table sets none: 0.08 inch.
constexpr int kDefaultCellMarginTwips = 108;

bool Is(QStringView name, const char *local)
{
    return name == QLatin1StringView(local);
}

/** Text of the file made safe for the document: no block separators or object marks smuggled in. */
QString CleanText(QString text)
{
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n' || u == u'\r' || u == u'\t' || u == 0x2029 || u == 0x0B || u == 0x0C)
            c = QLatin1Char(u == u'\t' ? '\t' : ' ');
        else if (u < 0x20 || u == 0xFFFC || u == 0xFDD0 || u == 0xFDD1 || u == 0xFEFF)
            c = QChar(0xFFFD);
    }
    text.remove(QChar(0xFFFD));
    return text;
}

/** The target of a HYPERLINK field instruction: HYPERLINK "url" or HYPERLINK \l "anchor". */
QString HyperlinkOf(const QString &instruction)
{
    const QString trimmed = instruction.trimmed();
    if (!trimmed.startsWith(QLatin1StringView("HYPERLINK"), Qt::CaseInsensitive))
        return {};
    const bool local = trimmed.contains(QLatin1StringView("\\l"));
    const qsizetype open = trimmed.indexOf(QLatin1Char('"'));
    QString target;
    if (open >= 0) {
        const qsizetype close = trimmed.indexOf(QLatin1Char('"'), open + 1);
        target = trimmed.mid(open + 1, close < 0 ? -1 : close - open - 1);
    } else {
        const QStringList words = trimmed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        target = words.size() > 1 ? words.last() : QString();
    }
    if (target.isEmpty())
        return {};
    return local ? QLatin1Char('#') + target : target;
}

/** Endnotes are marked i, ii, iii ... as Word marks them. */
QString LowerRoman(int number)
{
    static const std::pair<int, const char *> kDigits[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    if (number <= 0 || number >= 4000)
        return QString::number(number);
    QString text;
    for (const auto &[value, digits] : kDigits) {
        while (number >= value) {
            text += QLatin1StringView(digits);
            number -= value;
        }
    }
    return text;
}

bool IsPngOrJpeg(const QByteArray &bytes)
{
    return bytes.startsWith("\x89PNG\r\n\x1a\n") || bytes.startsWith("\xFF\xD8\xFF");
}

/** How a cell of the file joins the cells above it (w:vMerge). */
enum class VerticalMerge
{
    None,
    Restart,
    Continue
};

/** Where one cell of the file landed in the table. */
struct CellPlace
{
    int row = 0;
    int column = 0;
    int span = 1;
    VerticalMerge merge = VerticalMerge::None;
};

} // namespace

DocxBodyReader::DocxBodyReader(QTextDocument &document, DocxPackage &package,
                               const DocxStyles &styles, const DocxNumbering &numbering,
                               const DocxRelationships &relationships)
    : m_document(document), m_package(package), m_styles(styles), m_numbering(numbering),
      m_relationships(relationships), m_cursor(&document)
{
}

bool DocxBodyReader::Read(const QByteArray &documentXml, QString &error)
{
    QXmlStreamReader xml(documentXml);
    m_cursor.beginEditBlock();
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && Is(xml.name(), "body"))
            ReadBlocks(xml);
    }
    // The block after a closing table keeps no list or paragraph format of the file.
    if (!m_blockUsed)
        m_cursor.setBlockFormat(QTextBlockFormat());
    m_cursor.endEditBlock();
    if (xml.hasError()) {
        error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    return true;
}

bool DocxBodyReader::Enter(QXmlStreamReader &xml)
{
    if (m_depth >= kMaxDepth) {
        m_dropped |= DroppedContent::Other;
        SkipElement(xml);
        return false;
    }
    ++m_depth;
    return true;
}

void DocxBodyReader::ReadBlocks(QXmlStreamReader &xml)
{
    if (!Enter(xml))
        return;
    while (xml.readNextStartElement())
        ReadBlockElement(xml);
    --m_depth;
}

void DocxBodyReader::ReadBlockElement(QXmlStreamReader &xml)
{
    const QStringView name = xml.name();
    if (Is(name, "p")) {
        ReadParagraph(xml);
    } else if (Is(name, "tbl")) {
        if (m_tableDepth > 0)
            ReadTableFlattened(xml);
        else
            ReadTable(xml);
    } else if (Is(name, "sdt") || Is(name, "sdtContent") || Is(name, "customXml") ||
               Is(name, "ins") || Is(name, "moveTo") || Is(name, "smartTag")) {
        ReadBlocks(xml);
    } else if (Is(name, "altChunk")) {
        m_dropped |= DroppedContent::Other;
        SkipElement(xml);
    } else {
        // w:sectPr (headers and footers are counted from the relationships), w:del, bookmarks.
        SkipElement(xml);
    }
}

QTextCharFormat DocxBodyReader::RunFormat(const DocxRunProperties &direct) const
{
    DocxRunProperties run = m_styles.DefaultRun();
    run.MergeFrom(m_paragraphRun);
    if (!direct.characterStyle.isEmpty())
        run.MergeFrom(m_styles.Run(direct.characterStyle));
    run.MergeFrom(direct);
    QTextCharFormat format;
    run.ApplyTo(format, m_styles.MinorFont(), m_styles.MajorFont());
    return format;
}

QTextList *DocxBodyReader::ListFor(int numberingId, int level)
{
    const quint64 key = (quint64(quint32(numberingId)) << 8) | quint64(level & 0xFF);
    if (QTextList *list = m_lists.value(key))
        return list;
    QTextListFormat format;
    format.setStyle(m_numbering.Style(numberingId, level));
    format.setIndent(level + 1);
    QTextList *list = m_cursor.createList(format);
    m_lists.insert(key, list);
    return list;
}

void DocxBodyReader::BeginBlock(const QTextBlockFormat &format, const QTextCharFormat &charFormat)
{
    QTextBlockFormat blockFormat = format;
    if (m_pageBreakPending) {
        blockFormat.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        m_pageBreakPending = false;
    }
    if (m_blockUsed)
        m_cursor.insertBlock(blockFormat, charFormat);
    else {
        m_cursor.setBlockFormat(blockFormat);
        if (m_tableDepth > 0) {
            // The first block's character format of a cell is where the cell's own format lives.
            QTextCharFormat merged = charFormat;
            merged.clearProperty(QTextFormat::BackgroundBrush);
            m_cursor.mergeBlockCharFormat(merged);
        } else {
            m_cursor.setBlockCharFormat(charFormat);
        }
    }
    m_blockUsed = true;
}

void DocxBodyReader::ContinueAfterPageBreak()
{
    if (!m_pageBreakPending)
        return;
    QTextBlockFormat format = m_paragraphFormat;
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    // The rest of the paragraph on the new page is no new list item.
    format.setObjectIndex(-1);
    m_cursor.insertBlock(format, m_format);
    m_pageBreakPending = false;
}

void DocxBodyReader::ReadParagraph(QXmlStreamReader &xml)
{
    if (!Enter(xml))
        return;
    DocxParagraphProperties direct;
    bool haveProperties = false;
    // w:pPr comes first; a paragraph without one still starts here.
    if (xml.readNextStartElement()) {
        if (Is(xml.name(), "pPr")) {
            direct = DocxParagraphProperties::Read(xml);
            haveProperties = true;
        }
    }
    const QString styleId =
        direct.style.isEmpty() ? m_styles.DefaultParagraphStyle() : direct.style;
    DocxParagraphProperties paragraph = m_styles.DefaultParagraph();
    paragraph.MergeFrom(m_styles.Paragraph(styleId));
    paragraph.MergeFrom(direct);
    m_paragraphRun = m_styles.Run(styleId);

    const int numberingId = paragraph.numberingId.value_or(0);
    QTextBlockFormat format;
    paragraph.ApplyTo(format, numberingId > 0);
    m_paragraphFormat = format;
    m_format = RunFormat({});
    BeginBlock(format, m_format);
    if (numberingId > 0) {
        QTextList *list = ListFor(numberingId, paragraph.numberingLevel.value_or(0));
        if (m_cursor.currentList() != list)
            list->add(m_cursor.block());
    }
    m_paragraphFormat = m_cursor.blockFormat();

    if (haveProperties) {
        ReadInline(xml);
    } else if (xml.tokenType() == QXmlStreamReader::StartElement) {
        // The first child was content, not properties: read it, then the rest.
        ReadInlineElement(xml);
        ReadInline(xml);
    }
    m_href.clear();
    --m_depth;
}

void DocxBodyReader::ReadInline(QXmlStreamReader &xml)
{
    // Reads the children of the element just entered (or, for a paragraph
    // whose first child was content, the rest of them) to its end.
    if (!Enter(xml))
        return;
    while (xml.readNextStartElement())
        ReadInlineElement(xml);
    --m_depth;
}

void DocxBodyReader::ReadInlineElement(QXmlStreamReader &xml)
{
    const QStringView name = xml.name();
    if (Is(name, "r")) {
        ReadRun(xml);
    } else if (Is(name, "hyperlink")) {
        const QString saved = m_href;
        const QStringView id = Attribute(xml, QLatin1StringView("id"));
        const QStringView anchor = Attribute(xml, QLatin1StringView("anchor"));
        if (const DocxRelationships::Target *target =
                id.isEmpty() ? nullptr : m_relationships.Find(id))
            m_href = target->target;
        else if (!anchor.isEmpty())
            m_href = QLatin1Char('#') + anchor.left(1024).toString();
        ReadInline(xml);
        m_href = saved;
    } else if (Is(name, "fldSimple")) {
        const QString saved = m_href;
        const QString href =
            HyperlinkOf(Attribute(xml, QLatin1StringView("instr")).left(4096).toString());
        if (!href.isEmpty())
            m_href = href;
        ReadInline(xml);
        m_href = saved;
    } else if (Is(name, "ins") || Is(name, "moveTo") || Is(name, "smartTag") || Is(name, "sdt") ||
               Is(name, "sdtContent") || Is(name, "customXml") || Is(name, "dir") ||
               Is(name, "bdo") || Is(name, "oMath") || Is(name, "oMathPara") || Is(name, "e") ||
               Is(name, "num") || Is(name, "den") || Is(name, "sub") || Is(name, "sup") ||
               Is(name, "f") || Is(name, "rad") || Is(name, "deg") || Is(name, "nary") ||
               Is(name, "sSub") || Is(name, "sSup") || Is(name, "sSubSup") || Is(name, "d")) {
        ReadInline(xml);
    } else if (Is(name, "commentRangeStart")) {
        m_dropped |= DroppedContent::Comments;
        SkipElement(xml);
    } else if (Is(name, "p")) {
        // A paragraph where a run belongs (a damaged or unusual file): its text is kept.
        ReadInline(xml);
    } else {
        // w:del, w:moveFrom, bookmarks, proofing marks and properties.
        SkipElement(xml);
    }
}

void DocxBodyReader::ReadRun(QXmlStreamReader &xml)
{
    if (!Enter(xml))
        return;
    DocxRunProperties direct;
    bool formatSet = false;
    const auto ensureFormat = [&] {
        if (formatSet)
            return;
        m_format = RunFormat(direct);
        QString href = m_href;
        for (const Field &field : m_fields) {
            if (field.inResult && !field.href.isEmpty())
                href = field.href;
        }
        if (!href.isEmpty()) {
            m_format.setAnchor(true);
            m_format.setAnchorHref(href);
        }
        formatSet = true;
    };
    const auto inInstruction = [&] { return !m_fields.isEmpty() && !m_fields.last().inResult; };

    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (Is(name, "rPr")) {
            direct = DocxRunProperties::Read(xml);
            formatSet = false;
            continue;
        }
        if (Is(name, "t")) {
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (!inInstruction()) {
                ensureFormat();
                InsertText(CleanText(text));
            }
            continue;
        }
        if (Is(name, "instrText")) {
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (!m_fields.isEmpty() && m_fields.last().instruction.size() < 4096)
                m_fields.last().instruction += text.left(4096);
            continue;
        }
        if (Is(name, "fldChar")) {
            ReadFieldCharacter(xml);
            formatSet = false;
            continue;
        }
        if (inInstruction()) {
            SkipElement(xml);
            continue;
        }
        ensureFormat();
        if (Is(name, "tab") || Is(name, "ptab")) {
            InsertText(QStringLiteral("\t"));
        } else if (Is(name, "br")) {
            const QStringView type = Attribute(xml, QLatin1StringView("type"));
            if (type == QLatin1StringView("page"))
                m_pageBreakPending = true;
            else
                InsertText(QString(QChar::LineSeparator));
        } else if (Is(name, "cr")) {
            InsertText(QString(QChar::LineSeparator));
        } else if (Is(name, "noBreakHyphen")) {
            InsertText(QStringLiteral("-"));
        } else if (Is(name, "softHyphen")) {
            InsertText(QString(QChar(0x00AD)));
        } else if (Is(name, "sym")) {
            // A character of a symbol font, kept with its font so that it shows as that font's
            // glyph.
            bool ok = false;
            const uint code = Attribute(xml, QLatin1StringView("char")).toUInt(&ok, 16);
            if (ok && code >= 0x20 && code <= 0xFFFF && !QChar::isSurrogate(code)) {
                const QTextCharFormat saved = m_format;
                const QStringView font = Attribute(xml, QLatin1StringView("font"));
                if (!font.isEmpty())
                    m_format.setFontFamilies(QStringList{font.left(256).toString()});
                InsertText(CleanText(QString(QChar(char16_t(code)))));
                m_format = saved;
            }
        } else if (Is(name, "drawing")) {
            ReadDrawing(xml);
            continue;
        } else if (Is(name, "pict") || Is(name, "AlternateContent") || Is(name, "Fallback")) {
            // VML pictures, and the old form a newer drawing is also written in.
            ReadDrawing(xml);
            continue;
        } else if (Is(name, "object") || Is(name, "control") || Is(name, "embed")) {
            m_dropped |= DroppedContent::Objects;
        } else if (Is(name, "footnoteReference")) {
            m_dropped |= DroppedContent::Notes;
            InsertNoteMark(QString::number(++m_footnotes));
        } else if (Is(name, "endnoteReference")) {
            m_dropped |= DroppedContent::Notes;
            InsertNoteMark(LowerRoman(++m_endnotes));
        } else if (Is(name, "commentReference")) {
            m_dropped |= DroppedContent::Comments;
        } else if (Is(name, "r")) {
            // Math runs hold their text one level down.
            ReadRun(xml);
            continue;
        }
        SkipElement(xml);
    }
    --m_depth;
}

void DocxBodyReader::ReadFieldCharacter(QXmlStreamReader &xml)
{
    const QStringView type = Attribute(xml, QLatin1StringView("fldCharType"));
    if (type == QLatin1StringView("begin")) {
        if (m_fields.size() < kMaxDepth)
            m_fields.append(Field());
        else
            m_dropped |= DroppedContent::Other;
    } else if (type == QLatin1StringView("separate")) {
        if (!m_fields.isEmpty() && !m_fields.last().inResult) {
            m_fields.last().inResult = true;
            m_fields.last().href = HyperlinkOf(m_fields.last().instruction);
        }
    } else if (type == QLatin1StringView("end")) {
        if (!m_fields.isEmpty())
            m_fields.removeLast();
    }
    SkipElement(xml);
}

void DocxBodyReader::ReadDrawing(QXmlStreamReader &xml)
{
    // Reads the whole drawing (or VML picture) without recursion: its size,
    // its picture's relationship, and whether it is a chart, a shape with
    // text or an embedded object, which the document cannot keep.
    QString embed;
    qint64 width = 0;
    qint64 height = 0;
    bool inChoice = false;
    int choiceDepth = 0;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            if (inChoice && depth < choiceDepth)
                inChoice = false;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        const QStringView name = xml.name();
        if (Is(name, "Choice")) {
            // Newer drawings come twice: as mc:Choice and as the older mc:Fallback. One is read.
            inChoice = true;
            choiceDepth = depth;
            continue;
        }
        if (inChoice)
            continue;
        if (Is(name, "extent") && width == 0) {
            width = Attribute(xml, QLatin1StringView("cx")).toLongLong();
            height = Attribute(xml, QLatin1StringView("cy")).toLongLong();
        } else if (Is(name, "blip") && embed.isEmpty()) {
            embed = Attribute(xml, QLatin1StringView("embed")).left(256).toString();
            if (embed.isEmpty() && DocxXml::HasAttribute(xml, QLatin1StringView("link")))
                m_dropped |= DroppedContent::Pictures;
        } else if (Is(name, "imagedata") && embed.isEmpty()) {
            embed = Attribute(xml, QLatin1StringView("id")).left(256).toString();
        } else if (Is(name, "chart") || Is(name, "OLEObject") || Is(name, "relIds")) {
            m_dropped |= DroppedContent::Objects;
        } else if (Is(name, "txbxContent") || Is(name, "textbox")) {
            m_dropped |= DroppedContent::Other;
        }
    }
    if (!embed.isEmpty())
        InsertPicture(embed, width, height);
}

void DocxBodyReader::InsertText(QString text)
{
    if (text.isEmpty())
        return;
    ContinueAfterPageBreak();
    m_cursor.insertText(text, m_format);
}

void DocxBodyReader::InsertNoteMark(const QString &mark)
{
    // The note's text is not kept; its mark stays where the reader expects it.
    QTextCharFormat format = m_format;
    format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    ContinueAfterPageBreak();
    m_cursor.insertText(mark, format);
}

void DocxBodyReader::InsertPicture(const QString &relationshipId, qint64 widthEmu, qint64 heightEmu)
{
    const DocxRelationships::Target *target = m_relationships.Find(relationshipId);
    const QString entry =
        target && !target->external ? DocxRelationships::EntryPath(target->target) : QString();
    if (entry.isEmpty()) {
        m_dropped |= DroppedContent::Pictures;
        return;
    }
    if (!m_pictures.contains(entry)) {
        QByteArray bytes;
        const qint64 left = std::min(kMaxPictureBytes, kMaxAllPictureBytes - m_pictureBytes);
        if (left <= 0 || m_package.Read(entry, left, bytes) != DocxPackage::EntryStatus::Ok ||
            !IsPngOrJpeg(bytes)) {
            m_dropped |= DroppedContent::Pictures;
            return;
        }
        m_pictureBytes += bytes.size();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        if (!size.isValid() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide) {
            m_dropped |= DroppedContent::Pictures;
            return;
        }
        const QImage image = reader.read();
        if (image.isNull()) {
            m_dropped |= DroppedContent::Pictures;
            return;
        }
        m_document.addResource(QTextDocument::ImageResource, QUrl(entry), image);
        m_pictures.insert(entry);
    }
    QTextImageFormat format;
    format.merge(m_format);
    format.setName(entry);
    const QImage image =
        m_document.resource(QTextDocument::ImageResource, QUrl(entry)).value<QImage>();
    const qint64 width = widthEmu > 0 ? widthEmu / kEmuPerPixel : image.width();
    const qint64 height = heightEmu > 0 ? heightEmu / kEmuPerPixel : image.height();
    format.setWidth(double(std::clamp<qint64>(width, 1, kMaxPictureSide)));
    format.setHeight(double(std::clamp<qint64>(height, 1, kMaxPictureSide)));
    ContinueAfterPageBreak();
    m_cursor.insertImage(format);
}

void DocxBodyReader::ReadTableFlattened(QXmlStreamReader &xml)
{
    // A table inside a cell: each of its cells' paragraphs become paragraphs of the outer cell.
    if (!Enter(xml))
        return;
    while (xml.readNextStartElement()) {
        if (Is(xml.name(), "tr")) {
            while (xml.readNextStartElement()) {
                if (Is(xml.name(), "tc"))
                    ReadBlocks(xml);
                else
                    SkipElement(xml);
            }
        } else {
            SkipElement(xml);
        }
    }
    --m_depth;
}

void DocxBodyReader::ReadTable(QXmlStreamReader &xml)
{
    if (!Enter(xml))
        return;
    QList<int> grid;
    int rowLeft = 0;
    int cellMargin = kDefaultCellMarginTwips;
    int borderTwips = 0;
    QTextTable *table = nullptr;
    QList<CellPlace> places;
    int row = -1;

    const auto readBorders = [&] {
        while (xml.readNextStartElement()) {
            const QStringView value = Attribute(xml, QLatin1StringView("val"));
            if (value != QLatin1StringView("none") && value != QLatin1StringView("nil") &&
                !value.isEmpty()) {
                // Eighths of a point; a point is 20 twips.
                const int twips =
                    DocxXml::Number(Attribute(xml, QLatin1StringView("sz")), 0, 96).value_or(4) *
                    20 / 8;
                borderTwips = std::max(borderTwips, std::max(twips, 1));
            }
            SkipElement(xml);
        }
    };

    // Cells that continue a vertical merge join the cell that started it; spans join sideways.
    const auto finishTable = [&] {
        if (!table)
            return;
        QSet<quint64> continued;
        const auto key = [](int r, int c) { return (quint64(quint32(r)) << 8) | quint64(c); };
        for (const CellPlace &place : std::as_const(places)) {
            if (place.merge == VerticalMerge::Continue)
                continued.insert(key(place.row, place.column));
        }
        for (const CellPlace &place : std::as_const(places)) {
            if (place.merge == VerticalMerge::Continue)
                continue;
            int rows = 1;
            if (place.merge == VerticalMerge::Restart) {
                while (continued.contains(key(place.row + rows, place.column)))
                    ++rows;
            }
            if (rows > 1 || place.span > 1)
                table->mergeCells(place.row, place.column, rows, place.span);
        }
        m_cursor.setPosition(table->lastPosition() + 1);
        m_blockUsed = false;
        table = nullptr;
        places.clear();
        row = -1;
    };

    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (Is(name, "tblPr")) {
            while (xml.readNextStartElement()) {
                const QStringView property = xml.name();
                if (Is(property, "tblInd")) {
                    rowLeft = DocxXml::Number(Attribute(xml, QLatin1StringView("w")), -31680, 31680)
                                  .value_or(0);
                } else if (Is(property, "tblBorders")) {
                    readBorders();
                    continue;
                } else if (Is(property, "tblCellMar")) {
                    while (xml.readNextStartElement()) {
                        if (Is(xml.name(), "left") || Is(xml.name(), "start"))
                            cellMargin =
                                DocxXml::Number(Attribute(xml, QLatin1StringView("w")), 0, 31680)
                                    .value_or(cellMargin);
                        SkipElement(xml);
                    }
                    continue;
                }
                SkipElement(xml);
            }
        } else if (Is(name, "tblGrid")) {
            while (xml.readNextStartElement()) {
                if (Is(xml.name(), "gridCol") && grid.size() < kMaxColumns)
                    grid.append(
                        DocxXml::Number(Attribute(xml, QLatin1StringView("w")), 0, 31680 * 4)
                            .value_or(0));
                SkipElement(xml);
            }
        } else if (Is(name, "tr")) {
            // Every row added costs a pass over the whole table: a very long table
            // goes on in another one, so reading stays linear.
            if (row + 1 >= kMaxRowsPerTable)
                finishTable();
            ++row;
            if (!table) {
                QTextTableFormat format;
                format.setCellPadding(Twips::ToPixels(cellMargin));
                format.setCellSpacing(0);
                format.setBorder(borderTwips > 0 ? std::max(1, Twips::ToPixels(borderTwips)) : 0);
                format.setBorderStyle(borderTwips > 0 ? QTextFrameFormat::BorderStyle_Solid
                                                      : QTextFrameFormat::BorderStyle_None);
                format.setBorderCollapse(true);
                if (rowLeft > 0)
                    format.setLeftMargin(Twips::ToPixels(rowLeft));
                bool allWidths = !grid.isEmpty();
                QList<QTextLength> widths;
                for (int width : std::as_const(grid)) {
                    allWidths = allWidths && width > 0;
                    widths.append(QTextLength(QTextLength::FixedLength, Twips::ToPixels(width)));
                }
                if (allWidths)
                    format.setColumnWidthConstraints(widths);
                table = m_cursor.insertTable(1, std::max<int>(1, int(grid.size())), format);
            } else {
                table->appendRows(1);
            }
            int column = 0;
            while (xml.readNextStartElement()) {
                const QStringView rowChild = xml.name();
                if (Is(rowChild, "trPr")) {
                    while (xml.readNextStartElement()) {
                        if (Is(xml.name(), "gridBefore"))
                            column = DocxXml::Number(Attribute(xml, QLatin1StringView("val")), 0,
                                                     kMaxColumns - 1)
                                         .value_or(0);
                        SkipElement(xml);
                    }
                    continue;
                }
                if (!Is(rowChild, "tc")) {
                    // w:sdt and w:customXml around cells, bookmarks: their cells are not taken
                    // apart.
                    SkipElement(xml);
                    continue;
                }
                CellPlace place;
                place.row = row;
                place.column = std::min(column, kMaxColumns - 1);
                QColor shading;
                int cellWidth = 0;
                bool propertiesRead = false;
                // Cell content: w:tcPr first, then paragraphs and tables.
                if (xml.readNextStartElement()) {
                    if (Is(xml.name(), "tcPr")) {
                        propertiesRead = true;
                        while (xml.readNextStartElement()) {
                            const QStringView property = xml.name();
                            if (Is(property, "gridSpan")) {
                                place.span =
                                    DocxXml::Number(Attribute(xml, QLatin1StringView("val")), 1,
                                                    kMaxColumns)
                                        .value_or(1);
                            } else if (Is(property, "vMerge")) {
                                place.merge = Attribute(xml, QLatin1StringView("val")) ==
                                                      QLatin1StringView("restart")
                                                  ? VerticalMerge::Restart
                                                  : VerticalMerge::Continue;
                            } else if (Is(property, "shd")) {
                                shading =
                                    DocxXml::HexColour(Attribute(xml, QLatin1StringView("fill")))
                                        .value_or(QColor());
                            } else if (Is(property, "tcW")) {
                                if (Attribute(xml, QLatin1StringView("type")) ==
                                    QLatin1StringView("dxa"))
                                    cellWidth =
                                        DocxXml::Number(Attribute(xml, QLatin1StringView("w")), 0,
                                                        31680 * 4)
                                            .value_or(0);
                            }
                            SkipElement(xml);
                        }
                    }
                }
                // Make room for the cell: columns up to the cap, then the last column takes the
                // rest.
                const int wanted = std::min(kMaxColumns, place.column + place.span);
                if (wanted > table->columns())
                    table->appendColumns(wanted - table->columns());
                place.span = std::max(1, std::min(place.span, table->columns() - place.column));
                const bool beyond = column >= kMaxColumns;
                column += place.span;

                QTextTableCell cell = table->cellAt(row, place.column);
                if (!beyond) {
                    QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
                    if (shading.isValid())
                        cellFormat.setBackground(shading);
                    // The twips the RTF writer needs to write the row as the file had it.
                    long long right = 0;
                    for (int i = 0; i < place.column + place.span; ++i)
                        right += i < grid.size() && grid.at(i) > 0 ? grid.at(i) : 0;
                    if (right == 0 && cellWidth > 0)
                        right = cellWidth * (place.column + 1);
                    if (right > 0)
                        cellFormat.setProperty(RtfProperty::CellRightTwips,
                                               int(std::min(right, 31680LL * 8)));
                    cellFormat.setProperty(RtfProperty::RowLeftTwips, rowLeft);
                    cellFormat.setProperty(RtfProperty::RowGapTwips, cellMargin);
                    cellFormat.setProperty(RtfProperty::CellBorderTwips, borderTwips);
                    cell.setFormat(cellFormat);
                    places.append(place);
                }
                QTextCursor saved = m_cursor;
                if (beyond) {
                    m_cursor = cell.lastCursorPosition();
                    m_blockUsed = true;
                } else {
                    m_cursor = cell.firstCursorPosition();
                    m_blockUsed = false;
                }
                ++m_tableDepth;
                if (xml.tokenType() == QXmlStreamReader::StartElement && !propertiesRead) {
                    // The first child was content already: read it, then the rest of the cell.
                    ReadBlockElement(xml);
                }
                if (xml.tokenType() != QXmlStreamReader::EndElement || !Is(xml.name(), "tc"))
                    ReadBlocks(xml);
                --m_tableDepth;
                m_cursor = saved;
            }
        } else {
            SkipElement(xml);
        }
    }

    finishTable();
    --m_depth;
}
