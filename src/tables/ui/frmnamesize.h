#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;
struct TableSlot;

/**
 * "Set font name and size": the font name, size and style of one table.
 * The lists open at the table's remembered positions; Apply (the button, a
 * double click, Enter or "-" in a list) writes the choice into the table and
 * closes; Cancel or Escape closes without a change.
 */
class frmNameSize : public QDialog
{
    Q_OBJECT
public:
    /** A dialog for @p table (may be null: then Apply changes nothing). */
    explicit frmNameSize(TableSlot *table, QWidget *parent = nullptr);

    /** True once Apply wrote the choice into the table. */
    bool Applied() const { return m_applied; }

    QListWidget *lstName = nullptr;
    QListWidget *lstSize = nullptr;
    QListWidget *lstAttr = nullptr;
    QPushButton *cmdApply = nullptr;
    QPushButton *cmdCancel = nullptr;

public slots:
    /** Writes the three chosen entries into the table, reports it applied and closes. */
    void Apply();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QListWidget *MakeList(const QString &name, const QStringList &entries, int selected);

    TableSlot *m_table = nullptr;
    bool m_applied = false;
};
