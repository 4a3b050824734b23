#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

/**
 * A list of forms to choose one from: "&Accept" gives its index, "&Cancel"
 * none. Enter in the list accepts, Escape cancels. frmDateType and
 * frmTimeType are its two uses.
 */
class FormatListDialog : public QDialog
{
    Q_OBJECT

public:
    /** A dialog captioned @p caption offering @p entries with @p preselected chosen. */
    FormatListDialog(const QString &caption, const QStringList &entries, int preselected,
                     QWidget *parent = nullptr);

    /** The chosen index once accepted; -1 when cancelled. */
    int ChosenIndex() const { return m_chosen; }

    /** Shows the dialog modally and gives the chosen index, -1 for none. */
    int Choose();

    QListWidget *List() const { return m_list; }

public slots:
    void accept() override;

private:
    QListWidget *m_list = nullptr;
    int m_chosen = -1;
};

/** "Date Format": the six forms of the date. */
class frmDateType : public FormatListDialog
{
    Q_OBJECT
public:
    explicit frmDateType(int preselected, QWidget *parent = nullptr);
};

/** "Time Format": the four forms of the time. */
class frmTimeType : public FormatListDialog
{
    Q_OBJECT
public:
    explicit frmTimeType(int preselected, QWidget *parent = nullptr);
};
