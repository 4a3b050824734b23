#pragma once

#include <QLabel>

/** A small framed field that shows a colour: the table dialogs' colour samples. */
class TextTableColourLabel : public QLabel
{
    Q_OBJECT

public:
    /** An empty sample named @p name. */
    explicit TextTableColourLabel(const QString &name, QWidget *parent = nullptr);

    /** Shows the colour of code @p code (ColourCode). */
    void ShowColour(int code);
    /** The code of the colour shown. */
    int Colour() const { return m_code; }

private:
    int m_code = 0;
};
