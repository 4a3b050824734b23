#pragma once

#include <QColor>

class QWidget;

/** What the user chose in the colour dialog: no colour when cancelled. */
struct ColourDialogResult
{
    bool accepted = false;
    QColor colour;
};

/**
 * The system's colour dialog behind an interface: the real one shows a
 * QColorDialog; tests install one that answers from a script.
 */
class ColourDialogs
{
public:
    virtual ~ColourDialogs() = default;
    /** Shows the dialog over @p owner with @p initial selected; returns the user's choice. */
    virtual ColourDialogResult Choose(const QColor &initial, QWidget *owner) = 0;
};

/** The colour dialogs in use. */
ColourDialogs &ColourDialog();

/** Installs @p dialogs (not owned); nullptr goes back to the real one. */
void SetColourDialogs(ColourDialogs *dialogs);
