#pragma once

#include "typedtabstops.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class TextControl;

/**
 * "Set tab width": 14 evenly spaced tab stops of one kind for the selected
 * paragraphs of a text. "&Apply" (or Enter in the width box) sets them and
 * keeps the dialog open; "E&xit" keeps the width for the next use and
 * closes. Choosing a kind or a width in the lists changes nothing in the
 * text until "&Apply".
 */
class frmTabWidth : public QDialog
{
    Q_OBJECT

public:
    /** Loads the dialog over @p control, the width box showing the program's tab width. */
    explicit frmTabWidth(TextControl &control, QWidget *parent = nullptr);

    /** The kind of stop chosen in the list. */
    TabType ChosenType() const;

    /** The whole number the width box starts with (blanks before it skipped); 0 for none. */
    static qint32 WidthOf(const QString &text);

public slots:
    /** Keeps the width in the program's values and sets the stops in the text. */
    void Apply();
    /** Keeps the width and closes. */
    void Exit();

protected:
    /** Enter in the width box applies; Enter and minus in the kind list only confirm the entry. */
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QListWidget *MakeList(const QString &name, const QStringList &entries);

    TextControl &m_control;
    QLineEdit *m_txtTabWidth = nullptr;
    QCheckBox *m_chkDeleteTabs = nullptr;
    QListWidget *m_lstTabType = nullptr;
    QListWidget *m_lstTabsCm = nullptr;
    QListWidget *m_lstTabsIns = nullptr;
};
