#pragma once

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QToolBar>

class QAction;
class QActionGroup;
class QComboBox;
class QFontComboBox;
class QTextCharFormat;
class TextControl;

/**
 * The jotter's button bar: font, size, bold, italic, underline and the four
 * alignments. A choice applies to the editor's selection and hands the
 * focus back to the editor; the controls show the format at the caret.
 */
class TextButtonBar : public QToolBar
{
    Q_OBJECT

public:
    explicit TextButtonBar(QWidget *parent = nullptr);
    ~TextButtonBar() override;

    /** Works on and follows @p control (nullptr: none); the bar keeps no hold on it. */
    void Link(TextControl *control);
    TextControl *Control() const { return m_control; }

    QFontComboBox *FontBox() const { return m_font; }
    /** The size choice; it takes a typed size too. */
    QComboBox *SizeBox() const { return m_size; }
    QAction *BoldAction() const { return m_bold; }
    QAction *ItalicAction() const { return m_italic; }
    QAction *UnderlineAction() const { return m_underline; }
    QAction *LeftAction() const { return m_left; }
    QAction *CentreAction() const { return m_centre; }
    QAction *RightAction() const { return m_right; }
    QAction *JustifyAction() const { return m_justify; }

    /** The sizes the size choice lists, in points. */
    static QList<int> Sizes();

    /** Shows the format and alignment at the editor's caret without applying anything. */
    void Follow();

private:
    QAction *AddToggle(const QString &text, const QString &tip, const QFont &font);
    QAction *AddAlignment(Qt::Alignment alignment, const QString &tip);
    /** Applies @p choice through @p apply when an entry is chosen or a text typed and confirmed. */
    void ConnectChoice(QComboBox *choice, void (TextButtonBar::*apply)());
    void ShowFormat(const QTextCharFormat &format);
    void ShowAlignment();
    void ApplyFont();
    void ApplySize();
    void ApplyAlignment(QAction *action);
    void BackToEditor();

    QPointer<TextControl> m_control;
    QList<QMetaObject::Connection> m_links;
    QFontComboBox *m_font = nullptr;
    QComboBox *m_size = nullptr;
    QAction *m_bold = nullptr;
    QAction *m_italic = nullptr;
    QAction *m_underline = nullptr;
    QActionGroup *m_alignments = nullptr;
    QAction *m_left = nullptr;
    QAction *m_centre = nullptr;
    QAction *m_right = nullptr;
    QAction *m_justify = nullptr;
};
