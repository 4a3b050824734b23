#include "textcontrol.h"

#include "colourcode.h"
#include "documentload.h"
#include "documentpictures.h"
#include "layoutreach.h"
#include "rtfreader.h"
#include "rtfwriter.h"
#include "textbreaks.h"
#include "texttables.h"
#include "twips.h"
#include "zoomdevice.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <cmath>

namespace {

constexpr int MinZoom = 10;
constexpr int MaxZoom = 400;
// The width a new table takes when it fills the text: never narrower per cell than this.
constexpr int MinNewCellTwips = 300;

// RTF on the clipboard, as word processors put it there.
const QString &RtfMime()
{
    static const QString mime = QStringLiteral("text/rtf");
    return mime;
}

// A selection's text with every break as "\n", as the whole text has it.
QString AsPlainText(QString text)
{
    for (QChar &c : text) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xFDD0: // a table starts
        case 0xFDD1: // a table ends
            c = u'\n';
            break;
        case QChar::Nbsp:
            c = u' ';
            break;
        default:
            break;
        }
    }
    return text;
}

double TwipsToPixels(int twips)
{
    return double(twips) / Twips::PerPixel;
}

int PixelsToTwips(double pixels)
{
    return int(std::lround(pixels * Twips::PerPixel));
}

} // namespace

TextControl::TextControl(QWidget *parent)
    : QTextEdit(parent), m_zoomDevice(std::make_unique<ZoomDevice>())
{
    setAcceptRichText(true);
    setTabChangesFocus(false);
    auto document = std::make_unique<QTextDocument>();
    TakeDocument(std::move(document));
    connect(this, &QTextEdit::cursorPositionChanged, this, &TextControl::KeepCellOutOfText);
    connect(this, &QTextEdit::cursorPositionChanged, this, &TextControl::StepOverBandJoint);
}

void TextControl::StepOverBandJoint()
{
    // The joint between two bands of a big table is no place to type: the
    // caret going down goes on into the band below, going up into the band
    // above, in the column it came from.
    QTextCursor cursor = textCursor();
    const QTextBlock block = cursor.block();
    if (!cursor.hasSelection() && TextTables::IsBandJoint(block)) {
        const bool down = m_lastCaret <= cursor.position();
        QTextCursor beside(document());
        beside.setPosition(down ? block.position() + 1 : block.position() - 1);
        if (QTextTable *band = beside.currentTable()) {
            const int column = std::clamp(m_lastColumn, 0, band->columns() - 1);
            cursor.setPosition(band->cellAt(down ? 0 : band->rows() - 1, column).firstCursorPosition().position());
            setTextCursor(cursor);
            return;
        }
    }
    m_lastCaret = cursor.position();
    if (const QTextTable *table = cursor.currentTable())
        m_lastColumn = table->cellAt(cursor.position()).column();
}

void TextControl::KeepCellOutOfText()
{
    // At the start of a cell the caret takes the cell's format, its colour
    // included: text typed there gets only the characters' part of it.
    const QTextCharFormat current = currentCharFormat();
    if (current.isTableCellFormat() && !textCursor().hasSelection())
        setCurrentCharFormat(TextTables::CharacterFormat(current));
}

TextControl::~TextControl()
{
    // The view lets go of the document before the document goes.
    setDocument(nullptr);
}

void TextControl::TakeDocument(std::unique_ptr<QTextDocument> document)
{
    // The view lays the text out to its own width: the page lives beside it,
    // exactly, and the root frame keeps only the view's small margin.
    QTextFrame *root = document->rootFrame();
    QTextFrameFormat rootFormat = root->frameFormat();
    const qreal margin = document->documentMargin();
    rootFormat.setLeftMargin(margin);
    rootFormat.setRightMargin(margin);
    rootFormat.setTopMargin(margin);
    rootFormat.setBottomMargin(margin);
    root->setFrameFormat(rootFormat);
    ApplyPage(m_page, *document);
    // Setting the view up is no edit of the user's.
    document->clearUndoRedoStacks();
    document->setModified(false);

    connect(document.get(), &QTextDocument::modificationChanged, this, &TextControl::ModificationChanged);
    // A text that grows tall is put on tall pages before the layout sees the
    // change; a view that set its own page again gets them back as soon as
    // the layout reports its first part.
    connect(document.get(), &QTextDocument::contentsChange, this, [this] { KeepLayoutInReach(0); });
    connect(document->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this](const QSizeF &size) { KeepLayoutInReach(size.height()); });

    // All the view needs is set on the text before the view takes it: every
    // change afterwards lays the whole text out again, a big table at once.
    ApplyTextOptions(*document);
    document->documentLayout()->setPaintDevice(LayoutDevice());

    std::unique_ptr<QTextDocument> old = std::move(m_document);
    m_document = std::move(document);
    // The view lays the new text out down to where it is scrolled: from the top.
    verticalScrollBar()->setValue(0);
    setDocument(m_document.get());
    old.reset();
    ApplyWrap();
    KeepLayoutInReach(0);
}

void TextControl::KeepLayoutInReach(double laidOutHeight)
{
    QTextDocument *text = document();
    const QSizeF page = text->pageSize();
    // Not shown yet (no width), or on tall pages already.
    if (page.width() <= 0 || page.height() == LayoutReach::TallPageHeight)
        return;
    const double height = std::max(laidOutHeight, LayoutReach::EstimatedHeight(*text, LineSpacing()));
    if (LayoutReach::NeedsTallPages(height))
        text->setPageSize(QSizeF(page.width(), LayoutReach::TallPageHeight));
}

double TextControl::LineSpacing() const
{
    return QFontMetricsF(document()->defaultFont()).lineSpacing() * m_zoom / 100.0;
}

// Text and selection

QString TextControl::Text() const
{
    return document()->toPlainText();
}

void TextControl::SetText(const QString &text)
{
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    const QTextCharFormat format = cursor.charFormat();
    cursor.select(QTextCursor::Document);
    cursor.insertText(TextBreaks::ToParagraphBreaks(text), format);
    cursor.endEditBlock();
    cursor.setPosition(0);
    setTextCursor(cursor);
}

void TextControl::ShowNewText(std::unique_ptr<QTextDocument> document)
{
    document->setDefaultFont(m_document->defaultFont());
    m_encoding = TextEncoding::Ansi;
    m_byteOrderMark = false;
    m_dropped = {};
    TakeDocument(std::move(document));
    SetSelStart(0);
}

int TextControl::SelStart() const
{
    return textCursor().selectionStart();
}

void TextControl::SetSelStart(int position)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::clamp(position, 0, document()->characterCount() - 1));
    setTextCursor(cursor);
}

int TextControl::SelLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void TextControl::SetSelLength(int length)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    cursor.setPosition(start);
    const int end = std::clamp(start + std::max(0, length), 0, document()->characterCount() - 1);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString TextControl::SelText() const
{
    return AsPlainText(textCursor().selectedText());
}

void TextControl::SetSelText(const QString &text)
{
    QTextCursor cursor = textCursor();
    cursor.insertText(TextBreaks::ToParagraphBreaks(text));
    setTextCursor(cursor);
}

QString TextControl::TextRange(int start, int length) const
{
    const int last = document()->characterCount() - 1;
    QTextCursor cursor(document());
    cursor.setPosition(std::clamp(start, 0, last));
    cursor.setPosition(std::clamp(start + std::max(0, length), 0, last), QTextCursor::KeepAnchor);
    return AsPlainText(cursor.selectedText());
}

void TextControl::ReplaceRange(int start, int length, const QString &text)
{
    const int last = document()->characterCount() - 1;
    QTextCursor cursor(document());
    cursor.setPosition(std::clamp(start, 0, last));
    cursor.setPosition(std::clamp(start + std::max(0, length), 0, last), QTextCursor::KeepAnchor);
    cursor.insertText(TextBreaks::ToParagraphBreaks(text));
}

QByteArray TextControl::RTFSelText() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return WriteRtf(QTextDocumentFragment());
    return WriteRtf(cursor);
}

void TextControl::SetRTFSelText(const QByteArray &rtf)
{
    QTextDocument source;
    if (!ReadRtf(rtf, source).ok) {
        SetSelText(QString::fromUtf8(rtf));
        return;
    }
    AdoptPictures(source, *document());
    QTextCursor cursor = textCursor();
    cursor.insertFragment(QTextDocumentFragment(&source));
    setTextCursor(cursor);
}

// Files

DocumentReadResult TextControl::LoadFile(const QString &path, DocumentFormat format)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(m_document->defaultFont());
    DocumentReadResult result = LoadDocument(path, format, *document);
    if (!result.ok)
        return result;
    m_encoding = result.encoding;
    m_byteOrderMark = result.byteOrderMark;
    m_dropped = result.dropped;
    if (HasOwnPage(*document))
        m_page = PageOf(*document);
    TakeDocument(std::move(document));
    emit PageChanged();
    return result;
}

FileResult TextControl::SaveFile(const QString &path, DocumentFormat format)
{
    ApplyPage(m_page, *document());
    return SaveDocument(path, format, *document(), m_encoding, m_byteOrderMark);
}

// Colours

QColor TextControl::BackColor() const
{
    return palette().color(QPalette::Base);
}

void TextControl::SetBackColor(const QColor &colour)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, colour);
    setPalette(palette);
}

QColor TextControl::TextColour() const
{
    return palette().color(QPalette::Text);
}

void TextControl::SetTextColour(const QColor &colour)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, colour);
    setPalette(palette);
}

QColor TextControl::ForeColor() const
{
    const QTextCharFormat format = textCursor().charFormat();
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        return format.foreground().color();
    return palette().color(QPalette::Text);
}

void TextControl::SetForeColor(const QColor &colour)
{
    setTextColor(colour);
}

// Paragraphs

int TextControl::IndentLeft() const
{
    return PixelsToTwips(textCursor().blockFormat().leftMargin());
}

int TextControl::IndentRight() const
{
    return PixelsToTwips(textCursor().blockFormat().rightMargin());
}

int TextControl::IndentFirstLine() const
{
    return PixelsToTwips(textCursor().blockFormat().textIndent());
}

void TextControl::SetIndents(int left, int right, int firstLine)
{
    QTextBlockFormat format;
    format.setLeftMargin(TwipsToPixels(std::max(0, left)));
    format.setRightMargin(TwipsToPixels(std::max(0, right)));
    format.setTextIndent(TwipsToPixels(firstLine));
    textCursor().mergeBlockFormat(format);
}

QList<int> TextControl::TabStops() const
{
    QList<int> positions;
    const QList<QTextOption::Tab> tabs = textCursor().blockFormat().tabPositions();
    for (const QTextOption::Tab &tab : tabs)
        positions.append(PixelsToTwips(tab.position));
    return positions;
}

void TextControl::SetTabStops(const QList<int> &positions)
{
    QList<int> sorted = positions;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    QList<QTextOption::Tab> tabs;
    for (const int twips : std::as_const(sorted)) {
        if (twips >= 0)
            tabs.append(QTextOption::Tab(TwipsToPixels(twips), QTextOption::LeftTab));
    }
    QTextBlockFormat format;
    format.setTabPositions(tabs);
    textCursor().mergeBlockFormat(format);
}

// Page and view

void TextControl::SetPage(const DocumentPage &page)
{
    m_page = page;
    ApplyPage(m_page, *document());
    ApplyWrap();
    emit PageChanged();
}

void TextControl::SetViewMode(int mode)
{
    const int taken = mode == 2 ? 2 : 0;
    if (taken == m_viewMode)
        return;
    m_viewMode = taken;
    ApplyWrap();
    emit ViewModeChanged(m_viewMode);
}

void TextControl::SetZoom(int percent)
{
    // The layout measures in zoomed pixels: a long text is kept within its reach.
    const double height = LayoutReach::EstimatedHeight(*document(), LineSpacing() * 100.0 / m_zoom);
    const int reach = height > 0 ? int(LayoutReach::MaxHeight / height * 100) : MaxZoom;
    const int taken = std::clamp(std::min(percent, reach), MinZoom, MaxZoom);
    if (taken == m_zoom)
        return;
    m_zoom = taken;
    ApplyZoom();
    emit ZoomChanged(m_zoom);
}

void TextControl::SetShowControlChars(bool show)
{
    if (show == m_showControlChars)
        return;
    m_showControlChars = show;
    ApplyTextOptions(*document());
}

int TextControl::CaretLine() const
{
    return textCursor().blockNumber() + 1;
}

int TextControl::CaretColumn() const
{
    return textCursor().positionInBlock() + 1;
}

bool TextControl::ApplyWrap()
{
    // The view lays the whole text out again at every call, even one that
    // changes nothing: only a real change is passed on.
    if (m_viewMode == 2) {
        if (lineWrapMode() == QTextEdit::WidgetWidth)
            return false;
        setLineWrapMode(QTextEdit::WidgetWidth);
        return true;
    }
    // The layout measures in the zoomed device's pixels: the page's text and
    // the view's margins grow with the zoom.
    const double width = TwipsToPixels(m_page.TextWidthTwips()) + 2 * document()->documentMargin();
    const int pixels = int(std::lround(width * m_zoom / 100.0));
    if (lineWrapMode() == QTextEdit::FixedPixelWidth && lineWrapColumnOrWidth() == pixels)
        return false;
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setLineWrapColumnOrWidth(pixels);
    return true;
}

QPaintDevice *TextControl::LayoutDevice() const
{
    // At 100% the screen's own resolution lays the text out.
    return m_zoom == 100 ? nullptr : m_zoomDevice.get();
}

void TextControl::ApplyZoom()
{
    m_zoomDevice->SetPercent(m_zoom);
    document()->documentLayout()->setPaintDevice(LayoutDevice());
    // The text is laid out anew the way a new text is: what is in view now,
    // the rest in steps from the event loop (marking every character dirty
    // would lay out a long text in one go). A new wrapping width does that;
    // else the same page size again.
    if (!ApplyWrap())
        document()->setPageSize(document()->pageSize());
}

void TextControl::ApplyTextOptions(QTextDocument &document)
{
    QTextOption option = document.defaultTextOption();
    QTextOption::Flags flags = option.flags();
    flags.setFlag(QTextOption::ShowTabsAndSpaces, m_showControlChars);
    flags.setFlag(QTextOption::ShowLineAndParagraphSeparators, m_showControlChars);
    // The view's own wrapping, which it would otherwise set (and lay out) itself.
    if (option.flags() == flags && option.wrapMode() == wordWrapMode())
        return;
    option.setFlags(flags);
    option.setWrapMode(wordWrapMode());
    document.setDefaultTextOption(option);
}

// Keys

bool TextControl::OfferKey(const QKeyEvent &event)
{
    TextKey key{event.key(), event.modifiers(), event.text(), false};
    emit KeyDown(key);
    return key.handled;
}

bool TextControl::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // The owner's keys come before the editor's bindings and the
        // window's shortcuts: it is asked now, and the key press that
        // follows is not offered again.
        auto *key = static_cast<QKeyEvent *>(event);
        m_offerPending = true;
        m_offeredKey = key->key();
        m_offeredModifiers = key->modifiers();
        m_offeredHandled = OfferKey(*key);
        if (m_offeredHandled) {
            event->accept();
            return true;
        }
    }
    return QTextEdit::event(event);
}

void TextControl::keyPressEvent(QKeyEvent *event)
{
    bool handled;
    if (m_offerPending && event->key() == m_offeredKey && event->modifiers() == m_offeredModifiers) {
        handled = m_offeredHandled;
    } else {
        handled = OfferKey(*event);
    }
    m_offerPending = false;
    if (!handled && !event->text().isEmpty() && event->text().at(0).isPrint()) {
        TextKey key{event->key(), event->modifiers(), event->text(), false};
        emit KeyPress(key);
        handled = key.handled;
    }
    if (handled) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

// Clipboard

QMimeData *TextControl::createMimeDataFromSelection() const
{
    // The editor's own clipboard data fills itself in late and would put
    // its "\n" text back: this one is complete from the start.
    const QTextCursor cursor = textCursor();
    auto *data = new QMimeData;
    data->setData(RtfMime(), WriteRtf(cursor));
    data->setHtml(cursor.selection().toHtml());
    data->setText(TextBreaks::ToCrLf(cursor.selectedText()));
    return data;
}

void TextControl::insertFromMimeData(const QMimeData *source)
{
    if (source->hasFormat(RtfMime())) {
        SetRTFSelText(source->data(RtfMime()));
    } else if (source->hasHtml()) {
        QTextEdit::insertFromMimeData(source);
    } else if (source->hasText()) {
        SetSelText(source->text());
    } else {
        QTextEdit::insertFromMimeData(source);
    }
    ensureCursorVisible();
}

// Tables

QTextTable *TextControl::TableFor(int id) const
{
    // A table inserted in the open edit is not in the document's list yet.
    if (m_newTable && id == m_newTableId)
        return m_newTable;
    return TextTables::TableById(*document(), id);
}

int TextControl::TableInsert(int rows, int columns, int position)
{
    QTextCursor cursor = textCursor();
    if (position >= 0)
        cursor.setPosition(std::min(position, document()->characterCount() - 1));
    TextTables::NewTableLook look;
    if (columns > 0)
        look.cellWidthTwips = std::max(MinNewCellTwips, m_page.TextWidthTwips() / columns);
    QTextTable *table = TextTables::Insert(cursor, rows, columns, look);
    if (!table)
        return 0;
    setTextCursor(cursor);
    const int id = TextTables::IdOf(*document(), table);
    if (m_editDepth > 0) {
        m_newTable = table;
        m_newTableId = id;
    }
    return id;
}

int TextControl::TableRows(int table) const
{
    const QTextTable *found = TableFor(table);
    return found ? TextTables::RowCount(*found) : 0;
}

int TextControl::TableColumns(int table) const
{
    const QTextTable *found = TableFor(table);
    return found ? found->columns() : 0;
}

QString TextControl::TableCellText(int table, int row, int column) const
{
    const QTextTable *found = TableFor(table);
    return found ? TextTables::CellText(*found, row, column).value_or(QString()) : QString();
}

bool TextControl::SetTableCellText(int table, int row, int column, const QString &text)
{
    QTextTable *found = TableFor(table);
    return found && TextTables::SetCellText(*found, row, column, text);
}

int TextControl::TableCellAttribute(int table, int row, int column, int attribute) const
{
    const QTextTable *found = TableFor(table);
    const std::optional<int> value =
        found ? TextTables::CellAttribute(*found, row, column, attribute) : std::nullopt;
    if (!value)
        return 0;
    if (attribute == TextTables::Background && *value < 0)
        return ColourCode::Of(BackColor());
    return *value;
}

bool TextControl::SetTableCellAttribute(int table, int row, int column, int attribute, int value)
{
    QTextTable *found = TableFor(table);
    return found && TextTables::SetCellAttribute(*found, row, column, attribute, value);
}

bool TextControl::SetTableCellTextColour(int table, int row, int column, int colour)
{
    QTextTable *found = TableFor(table);
    if (!found || colour < 0 || colour > 0xFFFFFF ||
        !TextTables::SetCellTextColour(*found, row, column, ColourCode::ToColour(colour)))
        return false;
    // A caret waiting at the cell's start keeps the format it took there:
    // it takes the cell's new one, so that what is typed next has the colour.
    const QTextCursor caret = textCursor();
    if (!caret.hasSelection() && caret.position() == TextTables::CellStart(*found, row, column)) {
        QTextCursor fresh(document());
        fresh.setPosition(caret.position());
        setCurrentCharFormat(TextTables::CharacterFormat(fresh.charFormat()));
    }
    return true;
}

int TextControl::TableAtInputPos() const
{
    return TextTables::IdOf(*document(), TextTables::TableAt(textCursor()));
}

bool TextControl::InTable() const
{
    return TextTables::InTable(textCursor());
}

int TextControl::TableRowAtInputPos() const
{
    return TextTables::RowAt(textCursor());
}

int TextControl::TableColAtInputPos() const
{
    return TextTables::ColumnAt(textCursor());
}

int TextControl::TableCellStart(int table, int row, int column) const
{
    const QTextTable *found = TableFor(table);
    return found ? TextTables::CellStart(*found, row, column) : -1;
}

bool TextControl::TableDeleteLines()
{
    QTextCursor cursor = textCursor();
    const bool deleted = TextTables::DeleteRows(cursor);
    if (deleted)
        setTextCursor(cursor);
    return deleted;
}

void TextControl::BeginEdit()
{
    if (m_editDepth++ == 0) {
        m_editCursor = QTextCursor(document());
        m_editCursor.beginEditBlock();
    }
}

void TextControl::EndEdit()
{
    if (m_editDepth == 0)
        return;
    if (--m_editDepth == 0) {
        m_editCursor.endEditBlock();
        m_editCursor = QTextCursor();
        m_newTable.clear();
        m_newTableId = 0;
    }
}
