#pragma once

#include <QDialog>

/**
 * "Currently selected file": shows a file read-only and asks whether it is a
 * delimited text. Yes answers 6; No, Escape, "E&xit" and the close box 7.
 */
class frmShowText : public QDialog
{
    Q_OBJECT
public:
    static constexpr int AnswerYes = 6;
    static constexpr int AnswerNo = 7;

    explicit frmShowText(const QString &path, QWidget *parent = nullptr);

    /** The answer given (No until the user said Yes). */
    int ShowTextAnswer() const { return m_answer; }

    /** Asks about @p path: a missing file is reported first. Returns the answer. */
    static int Ask(const QString &path, QWidget *parent);

private:
    int m_answer = AnswerNo;
};
