#pragma once

#include "frmdatetype.h"

/**
 * "Align text": left, right, centred or justified for the selected
 * paragraphs. It starts on the program's last choice; "&Accept" (or a double
 * click, Enter or the minus key in the list) keeps the choice in the
 * program's values and accepts; "&Cancel" and Escape close without.
 */
class frmAlignTxt : public FormatListDialog
{
    Q_OBJECT

public:
    /** Loads the list on the program's alignment choice. */
    explicit frmAlignTxt(QWidget *parent = nullptr);

public slots:
    /** Keeps the chosen position as the program's alignment choice and accepts. */
    void accept() override;

protected:
    /** The minus key in the list accepts. */
    bool eventFilter(QObject *watched, QEvent *event) override;
};
