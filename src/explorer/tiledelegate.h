#pragma once

#include <QStyledItemDelegate>

/**
 * Draws an item of the tile layouts: its icon or thumbnail on the left and, beside
 * it, its name over its type (and, in extended tiles, its size and date).
 */
class TileDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TileDelegate(QObject *parent = nullptr);

    /** Extended tiles show the size and the date of change too. */
    void SetExtended(bool extended) { m_extended = extended; }
    bool Extended() const { return m_extended; }

    /** Every tile is this large, whatever its text (a grid of equal tiles). */
    void SetTileSize(QSize size) { m_tileSize = size; }

    /** The lines shown beside the icon of @p index. */
    QStringList TileLines(const QModelIndex &index) const;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    bool m_extended = false;
    QSize m_tileSize;
};
