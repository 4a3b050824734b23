#include "frmelements.h"

#include "appstate.h"
#include "elementlists.h"
#include "textcontrol.h"
#include "twips.h"
#include "waitpointer.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr int ListHeightTwips = 4200;
constexpr int CharListWidthTwips = 1200;
constexpr int SizeListWidthTwips = 720;

QListWidget *MakeList(const char *name, const QStringList &entries, int widthTwips, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->addItems(entries);
    list->setFixedSize(Twips::ToPixels(widthTwips), Twips::ToPixels(ListHeightTwips));
    list->setStyleSheet(QStringLiteral("QListWidget { background: #FFFDF4; }"));
    return list;
}

QFont ListFont(const QString &family, qreal points)
{
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}

/** The keys that insert the shape: Enter and minus, on the main keys or the keypad. */
bool InsertsShape(const QKeyEvent &event)
{
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const int key = event.key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Minus;
}

} // namespace

frmElements::frmElements(TextControl &control, QWidget *parent)
    : QDialog(parent), m_control(control)
{
    const WaitPointer wait;
    RegisterShapeFont();
    JotterState &kept = App().jotter;

    setObjectName(QStringLiteral("frmElements"));
    setWindowTitle(ElementLists::Caption());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSizeF(9);
    setFont(font);

    auto *symbolsLabel = new QLabel(QStringLiteral("Symbols"), this);
    symbolsLabel->setObjectName(QStringLiteral("Label2"));
    auto *shapesLabel = new QLabel(QStringLiteral("Shapes"), this);
    shapesLabel->setObjectName(QStringLiteral("Label1"));

    m_symbols = MakeList("lstSymbols", ElementLists::SymbolEntries(), CharListWidthTwips, this);
    m_symbols->setFont(ListFont(ElementLists::SymbolFontName(), 15.75));
    m_symbolSizes =
        MakeList("lstSymbolSize", ElementLists::SizeEntries(), SizeListWidthTwips, this);
    m_shapes = MakeList("lstShapes", ElementLists::ShapeEntries(), CharListWidthTwips, this);
    m_shapes->setFont(ListFont(ElementLists::ShapeFontName(), 18));
    m_shapeSizes = MakeList("lstShapeSize", ElementLists::SizeEntries(), SizeListWidthTwips, this);
    m_shapes->installEventFilter(this);

    auto *insertSymbol = new QPushButton(QStringLiteral("Insert Sy&mbol"), this);
    insertSymbol->setObjectName(QStringLiteral("cmdAccept2"));
    auto *insertShape = new QPushButton(QStringLiteral("Insert S&hape"), this);
    insertShape->setObjectName(QStringLiteral("cmdAccept1"));
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(symbolsLabel, 0, 0, 1, 2);
    layout->addWidget(shapesLabel, 0, 2, 1, 2);
    layout->addWidget(m_symbols, 1, 0);
    layout->addWidget(m_symbolSizes, 1, 1, Qt::AlignTop);
    layout->addWidget(m_shapes, 1, 2);
    layout->addWidget(m_shapeSizes, 1, 3, Qt::AlignTop);
    layout->addWidget(insertSymbol, 2, 0, 1, 2);
    layout->addWidget(insertShape, 2, 2, 1, 2);
    layout->addWidget(cancel, 3, 2, 1, 2);

    connect(m_symbols, &QListWidget::itemDoubleClicked, this, &frmElements::InsertSymbol);
    connect(m_shapes, &QListWidget::itemDoubleClicked, this, &frmElements::InsertShape);
    connect(insertSymbol, &QPushButton::clicked, this, &frmElements::InsertSymbol);
    connect(insertShape, &QPushButton::clicked, this, &frmElements::InsertShape);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Choosing a size is kept at once, whether or not something is inserted.
    connect(m_shapeSizes, &QListWidget::currentRowChanged, this, [&kept](int row) {
        kept.ElementsShapeSizePosition =
            static_cast<qint16>(ElementLists::PositionIn(row, ElementLists::SizeCount));
        kept.ShapeSize = static_cast<qint16>(ElementLists::SizeAt(row));
    });
    connect(m_symbolSizes, &QListWidget::currentRowChanged, this, [&kept](int row) {
        kept.ElementsSymbolSizePosition =
            static_cast<qint16>(ElementLists::PositionIn(row, ElementLists::SizeCount));
        kept.SymbolSize = static_cast<qint16>(ElementLists::SizeAt(row));
    });

    m_shapes->setCurrentRow(
        ElementLists::PositionIn(kept.ElementsShapePosition, ElementLists::ShapeCount));
    m_symbols->setCurrentRow(
        ElementLists::PositionIn(kept.ElementsSymbolPosition, ElementLists::SymbolCount));
    m_shapeSizes->setCurrentRow(
        ElementLists::PositionIn(kept.ElementsShapeSizePosition, ElementLists::SizeCount));
    m_symbolSizes->setCurrentRow(
        ElementLists::PositionIn(kept.ElementsSymbolSizePosition, ElementLists::SizeCount));
    m_shapes->setFocus();
}

void frmElements::InsertShape()
{
    JotterState &kept = App().jotter;
    InsertFrom(*m_shapes, ElementLists::ShapeFontName(), kept.ShapeSize,
               kept.ElementsShapePosition);
}

void frmElements::InsertSymbol()
{
    JotterState &kept = App().jotter;
    InsertFrom(*m_symbols, ElementLists::SymbolFontName(), kept.SymbolSize,
               kept.ElementsSymbolPosition);
}

void frmElements::InsertFrom(const QListWidget &list, const QString &fontName, int size,
                             qint16 &position)
{
    const QList<QListWidgetItem *> chosen = list.selectedItems();
    QTextCursor cursor = m_control.textCursor();
    // Text typed after the character goes on in the font in force before it.
    const QTextCharFormat before = m_control.currentCharFormat();
    QTextCharFormat format = cursor.charFormat();
    format.setFontFamilies(QStringList{fontName});
    format.setFontPointSize(size);
    cursor.insertText(chosen.isEmpty() ? QString() : chosen.constFirst()->text(), format);
    m_control.setTextCursor(cursor);
    m_control.setCurrentCharFormat(before);
    if (!chosen.isEmpty())
        position = static_cast<qint16>(list.row(chosen.constFirst()));
    m_control.document()->setModified(true);
    accept();
}

void frmElements::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        reject();
        return;
    }
    if (InsertsShape(*event)) {
        InsertShape();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmElements::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_shapes && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (InsertsShape(*key)) {
            InsertShape();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ElementsCommand(TextControl &control, QWidget *owner)
{
    frmElements elements(control, owner);
    elements.exec();
}
