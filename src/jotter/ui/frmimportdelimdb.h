#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class TextControl;

/**
 * "Import data from delimited text to table": shows a delimited text, to be
 * edited if need be, and puts it into a new table at the caret of the
 * jotter's editor, one line a row (DelimitedImport).
 */
class frmImportDelimDb : public QDialog
{
    Q_OBJECT

public:
    /** Shows @p text (CR LF line ends); the delimiter box starts with its first character. */
    frmImportDelimDb(TextControl &control, const QString &text, QWidget *parent = nullptr);

    /**
     * "&Proceed": counts the lines and the first line's columns of the text
     * as it stands, asks, and on Yes fills a new table and closes. An empty
     * text asks nothing and does nothing; any answer but Yes leaves the
     * dialog open.
     */
    void Proceed();
    /** "&Help": advice on what fits into a cell. */
    void ShowHelp();

    QPlainTextEdit *TextBox() const { return m_text; }

private:
    TextControl &m_control;
    QPlainTextEdit *m_text = nullptr;
    QLineEdit *m_delimiter = nullptr;
    QCheckBox *m_greyLines = nullptr;
};
