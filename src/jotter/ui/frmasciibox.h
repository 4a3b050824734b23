#pragma once

#include <QDialog>
#include <QModelIndex>

class QListWidget;
class QTableWidget;

/**
 * "All available fonts": the characters 33 to 255 of any installed font in
 * a list of 16 columns, several of them chosen by clicking. The font and
 * the character size are kept in App().jotter for the next opening;
 * "Insert into &text ( Ins )" also keeps the chosen characters and their
 * font's name. Escape closes without keeping anything.
 */
class frmASCIIBox : public QDialog
{
    Q_OBJECT
public:
    /** Opens on the font and size kept last, centred on the screen. */
    explicit frmASCIIBox(QWidget *parent = nullptr);

    /** Fills the character list from the selected font. */
    void FillCharacters();
    /** Keeps the chosen characters in code order, their font and the size, and closes. */
    void TakeCharacters();
    /** "&Cancel": keeps the font and the size, not the characters, and closes. */
    void Abandon();
    /** Shows the code and the character of the current entry. */
    void ShowValue();
    /** The next larger character size. */
    void ZoomIn();
    /** The next smaller character size. */
    void ZoomOut();
    /** The point size of the character list. */
    int CharSize() const { return m_size; }
    /** The cell of the character list that holds list entry @p index (from 0, in code order). */
    QModelIndex EntryIndex(int index) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ApplyCharFont();
    void KeepFontAndSize();
    /** The list position of the character cell @p index; -1 for the cell beyond the last entry. */
    int EntryOf(const QModelIndex &index) const;

    QListWidget *m_fonts = nullptr;
    QTableWidget *m_chars = nullptr;
    int m_size = 12;
};

/** Shows the character box modally over @p owner; afterwards App().jotter.CharBoxResult holds the chosen characters (empty: nothing) and CharBoxFontName their font. */
void ShowCharacterBox(QWidget *owner);
