#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

/** The error report of a file rename (also of a failed duplicate): the old name and the system's reason. */
QString FileRenameErrorText(const QString &oldName, const QString &reason);

/**
 * "Enter new name for file": renames a file of the listed folder. The name
 * is taken exactly as typed; an existing name (the unchanged one too) is
 * refused, and a failed rename keeps the dialog open.
 */
class frmRenFile : public QDialog
{
    Q_OBJECT

public:
    frmRenFile(const QString &folder, const QString &oldName, QWidget *parent = nullptr);

    /** "&Accept": renames the file; DialogAccepted 1 and closed when it went. */
    void Accept();
    /** "&Buffer name and close": the old name onto the clipboard, nothing renamed. */
    void BufferName();
    /** The name box. */
    QLineEdit *NameBox() const { return m_newName; }
    /** The name the file has now (after a successful rename, the new one). */
    QString NewName() const;
    /** The length label's text. */
    QString LengthText() const;
    /** The length warning's text (empty when none). */
    QString WarningText() const;

private:
    void ShowLength();

    QString m_folder;
    QString m_oldName;
    QLineEdit *m_newName = nullptr;
    QLabel *m_length = nullptr;
    QLabel *m_warning = nullptr;
};
