#include "tiledelegate.h"

namespace {
// The columns of the file model behind the list.
constexpr int kSizeColumn = 1;
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;
} // namespace

TileDelegate::TileDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QStringList TileDelegate::TileLines(const QModelIndex &index) const
{
    QStringList lines{index.data(Qt::DisplayRole).toString()};
    QList<int> columns{kTypeColumn};
    if (m_extended)
        columns << kSizeColumn << kDateColumn;
    for (int column : std::as_const(columns)) {
        const QString text = index.siblingAtColumn(column).data(Qt::DisplayRole).toString();
        if (!text.isEmpty())
            lines.append(text);
    }
    return lines;
}

QSize TileDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return m_tileSize.isValid() ? m_tileSize : QStyledItemDelegate::sizeHint(option, index);
}

void TileDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = TileLines(index).join(QChar::LineSeparator);
    option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option->decorationPosition = QStyleOptionViewItem::Left;
    option->decorationAlignment = Qt::AlignCenter;
    option->features |= QStyleOptionViewItem::WrapText;
    option->textElideMode = Qt::ElideRight;
}
