#pragma once

#include <QComboBox>

/**
 * A list of numbers in the table dialogs that also takes a number typed in.
 * Enter is the dialog's (it presses the default button) unless the list is
 * open.
 */
class TextTableNumberBox : public QComboBox
{
    Q_OBJECT

public:
    /** A box named @p name offering @p entries and showing @p start. */
    TextTableNumberBox(const QString &name, const QStringList &entries, const QString &start,
                       QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
