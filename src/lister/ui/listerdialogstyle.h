#pragma once

class QDialog;
class QLineEdit;
class QPushButton;
class QString;

/** The look of the lister's small dialogs: font "Segoe UI" 9.75, fixed border, no minimise or maximise box. */
void ApplyListerDialogStyle(QDialog &dialog);

/** A name box of the lister's dialogs: light cream background. */
void MakeCreamBox(QLineEdit &box);

/**
 * Lays out the lister's two-name dialogs: a frame @p oldCaption showing @p oldText read-only,
 * a frame @p newCaption with the name box (preset to @p newText, selected), and "&Accept"
 * (the default) and "&Cancel" (rejects) below them. Returns the name box and "&Accept".
 */
struct NameDialogParts
{
    QLineEdit *newName;
    QPushButton *accept;
};
NameDialogParts BuildNameDialog(QDialog &dialog, const QString &oldCaption, const QString &oldText,
                                const QString &newCaption, const QString &newText, int minimumWidth);

/** Centres @p dialog over its parent window, or on the screen when it has none or @p onScreen. */
void CentreDialog(QDialog &dialog, bool onScreen);
