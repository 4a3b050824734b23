#pragma once

#include <QDialog>

class QListWidget;
class TextControl;

/**
 * "Shapes Wingdings; Symbols Cambria": two fixed lists of single characters
 * to insert at the jotter's caret, each with its own point size. The window
 * opens on the shape, symbol and sizes chosen last in the program run
 * (App().jotter); inserting a character remembers its place and closes the
 * window.
 */
class frmElements : public QDialog
{
    Q_OBJECT
public:
    /** A window inserting into @p control; fills the lists and selects the remembered entries. */
    explicit frmElements(TextControl &control, QWidget *parent = nullptr);

    /** "Insert S&hape" (a double click, Enter or minus in the shape list): inserts the shape and
     * closes. */
    void InsertShape();
    /** "Insert Sy&mbol" (a double click in the symbol list): inserts the symbol and closes. */
    void InsertSymbol();

    QListWidget *ShapeList() const { return m_shapes; }
    QListWidget *SymbolList() const { return m_symbols; }
    QListWidget *ShapeSizeList() const { return m_shapeSizes; }
    QListWidget *SymbolSizeList() const { return m_symbolSizes; }

protected:
    /** Keys no control took: Escape closes, Enter or minus inserts the shape. */
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /**
     * Replaces the jotter's selection with the chosen entry of @p list in font
     * @p fontName at @p size points, keeps the entry's place in @p position,
     * marks the text altered and closes.
     */
    void InsertFrom(const QListWidget &list, const QString &fontName, int size, qint16 &position);

    TextControl &m_control;
    QListWidget *m_shapes = nullptr;
    QListWidget *m_symbols = nullptr;
    QListWidget *m_shapeSizes = nullptr;
    QListWidget *m_symbolSizes = nullptr;
};

/**
 * "Style ele&ments": shows the symbols and shapes window modally over
 * @p owner, inserting into @p control. The caller gives the focus back.
 */
void ElementsCommand(TextControl &control, QWidget *owner);
