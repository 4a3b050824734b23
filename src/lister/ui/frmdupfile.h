#pragma once

#include <QDialog>

class QLineEdit;

/**
 * "Enter name for file duplicate": copies a file of the listed folder under
 * a new name in the same folder. An existing target is refused, never
 * replaced; a copy that fails is reported and the dialog stays open.
 */
class frmDupFile : public QDialog
{
    Q_OBJECT

public:
    frmDupFile(const QString &folder, const QString &fileName, QWidget *parent = nullptr);

    /** "&Accept": makes the copy; DialogAccepted 1 and closed when it was made. */
    void Accept();
    /** The name box. */
    QLineEdit *NameBox() const { return m_newName; }

private:
    QString m_folder;
    QString m_oldName;
    QLineEdit *m_newName = nullptr;
};
