#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;
class TextControl;

/**
 * "Convert table to delimited text": writes the text table
 * App().jotter.TextTableId of the jotter's editor as delimited lines
 * (DelimitedLines) to the clipboard or to a file. The choices are kept for
 * the program run.
 */
class frmDelimDb : public QDialog
{
    Q_OBJECT

public:
    explicit frmDelimDb(TextControl &control, QWidget *parent = nullptr);

    /**
     * "&Proceed": stores the choices, then writes the lines. To a file: the
     * save dialog first (cancelling keeps this dialog open), then a safe
     * save; a failed save is reported and keeps this dialog open. To the
     * clipboard: the clipboard holds the lines alone, and a notice says
     * how to paste them. The dialog closes when done.
     */
    void Proceed();

private:
    TextControl &m_control;
    QRadioButton *m_toText = nullptr;
    QRadioButton *m_toFile = nullptr;
    QLineEdit *m_delimiter = nullptr;
    QLineEdit *m_file = nullptr;
};
