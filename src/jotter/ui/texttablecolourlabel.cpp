#include "texttablecolourlabel.h"

#include "colourcode.h"

TextTableColourLabel::TextTableColourLabel(const QString &name, QWidget *parent) : QLabel(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::Box);
    setFixedSize(48, 20);
    setAutoFillBackground(true);
    ShowColour(0);
}

void TextTableColourLabel::ShowColour(int code)
{
    m_code = code;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ColourCode::ToColour(code));
    setPalette(palette);
}
