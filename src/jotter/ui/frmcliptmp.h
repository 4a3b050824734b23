#pragma once

#include <QDialog>

class TextControl;

/**
 * "Contents of cumulative clipboard": shows the cumulative clipboard and
 * inserts all of it, or the part selected in the box, into the jotter's
 * text in place of its selection. Edits made in the box stay in the box.
 */
class frmClipTmp : public QDialog
{
    Q_OBJECT
public:
    /** Opens on the cumulative clipboard; insertions go into @p jotter. */
    explicit frmClipTmp(TextControl &jotter, QWidget *parent = nullptr);

    /** The box showing the content. */
    TextControl *Box() const { return m_box; }

    /**
     * Asks first; on Yes the jotter's selection is replaced by the box's
     * whole content (@p entire) or by the box's selection, and the window
     * closes. Any other answer leaves the window open with nothing done.
     */
    void InsertFromClipboard(bool entire);

    /** Asks first; on Yes empties the box and the cumulative clipboard. */
    void EmptyClipboard();

private:
    TextControl &m_jotter;
    TextControl *m_box = nullptr;
};
