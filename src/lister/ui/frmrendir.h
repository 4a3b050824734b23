#pragma once

#include <QDialog>

class QLineEdit;

/**
 * "Enter new name for directory": renames the listed folder; the new name is
 * the last section of the path only, so the folder stays where it is.
 */
class frmRenDir : public QDialog
{
    Q_OBJECT

public:
    explicit frmRenDir(const QString &folderPath, QWidget *parent = nullptr);

    /** "&Accept": renames the folder; DialogAccepted 1 and closed when it went. */
    void Accept();
    /** The name box. */
    QLineEdit *NameBox() const { return m_newName; }

private:
    QString m_path;
    QString m_parentPart; // the path up to and with its last separator
    QLineEdit *m_newName = nullptr;
};
