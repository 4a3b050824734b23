#include "columnchooser.h"

#include "frmtblchild.h"
#include "tablegrid.h"
#include "tablemodel.h"
#include "tableslot.h"
#include "twips.h"
#include "viewsettings.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString kObjectName = QStringLiteral("FrameStructure");
// The frame's size, and how far above the grid's middle it sits.
constexpr int kFrameWidthTwips = 4800;
constexpr int kFrameHeightTwips = 5400;
constexpr int kAboveCentreTwips = 360;
} // namespace

ColumnChooser *ColumnChooser::Of(frmTBLchild &window)
{
    if (auto *chooser = window.findChild<ColumnChooser *>(kObjectName, Qt::FindDirectChildrenOnly))
        return chooser;
    return new ColumnChooser(window);
}

ColumnChooser::ColumnChooser(frmTBLchild &window) : QGroupBox(&window), m_window(&window), m_grid(window.Grid()), m_gridObject(window.Grid())
{
    setObjectName(kObjectName);
    // The frame lies over the grid: it hides the cells below it.
    setAutoFillBackground(true);
    setFixedSize(Twips::ToPixels(kFrameWidthTwips), Twips::ToPixels(kFrameHeightTwips));

    lblFieldToView = new QLabel(QStringLiteral("Press Ctrl-key and click on field to select"), this);
    lblFieldToView->setObjectName(QStringLiteral("lblFieldToView"));
    lblFieldToView->setWordWrap(true);

    ListView1 = new QTableWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setColumnCount(1);
    ListView1->setHorizontalHeaderLabels({QStringLiteral("Column")});
    ListView1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ListView1->horizontalHeader()->setSectionsClickable(false);
    ListView1->verticalHeader()->hide();
    ListView1->setShowGrid(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Ctrl adds an entry to the selection, Shift a run of entries.
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setWordWrap(false);

    cmdHideStructure = new QPushButton(QStringLiteral("&Accept"), this);
    cmdHideStructure->setObjectName(QStringLiteral("cmdHideStructure"));
    cmdCancelSelect = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancelSelect->setObjectName(QStringLiteral("cmdCancelSelect"));
    connect(cmdHideStructure, &QPushButton::clicked, this, &ColumnChooser::HideStructure);
    connect(cmdCancelSelect, &QPushButton::clicked, this, &ColumnChooser::CancelSelect);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdHideStructure);
    buttons->addWidget(cmdCancelSelect);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListView1, 1);
    layout->addWidget(lblFieldToView);
    layout->addLayout(buttons);

    // The frame follows the grid when the window changes its size, and goes
    // with it while the window is minimized.
    m_grid->installEventFilter(this);
    hide();
}

void ColumnChooser::Open()
{
    const TableSlot *table = m_window->Table();
    const int columns =
        table ? std::min(table->TableColCount, m_grid->Model()->columnCount()) : 0;
    ListView1->clearSelection();
    ListView1->setRowCount(0);
    ListView1->setRowCount(columns);
    for (int c = 0; c < columns; ++c)
        ListView1->setItem(c, 0, new QTableWidgetItem(table->TableColCaptions.value(c)));
    ListView1->setCurrentItem(nullptr);
    ListView1->clearSelection();

    setTitle(QStringLiteral("Table structure"));
    layout()->activate();
    ListView1->setColumnWidth(0, ListView1->width() * 10 / 12);
    m_open = true;
    Place();
    show();
    raise();
    ListView1->setFocus();
}

void ColumnChooser::Place()
{
    const QRect grid = m_grid->geometry();
    const int left = grid.left() + (grid.width() - width()) / 2;
    const int top = grid.top() + (grid.height() - height()) / 2 - Twips::ToPixels(kAboveCentreTwips);
    // A window lower than the frame still shows the frame's top.
    move(std::max(left, grid.left()), std::max(top, grid.top()));
}

void ColumnChooser::HideStructure()
{
    TableGrid *grid = m_grid;
    const int columns = std::min(ListView1->rowCount(), grid->Model()->columnCount());
    QList<int> shown;
    for (int c = 0; c < columns; ++c) {
        const bool selected = ListView1->selectionModel()->isRowSelected(c, QModelIndex());
        grid->SetColumnHidden(c, !selected);
        if (selected)
            shown.append(c);
    }
    const std::optional<int> width = ViewSettings::SharedColumnWidthTwips(
        Twips::FromPixels(m_window->width()), static_cast<int>(shown.size()));
    if (width) {
        for (int c : shown)
            grid->setColumnWidth(c, std::max(Twips::ToPixels(*width), 1));
    }
    // Typing must never go into a cell no one sees: the current cell moves to
    // the nearest column in view, or there is none while every column is hidden.
    const QModelIndex current = grid->currentIndex();
    if (current.isValid() && grid->IsColumnHidden(current.column())) {
        if (shown.isEmpty())
            grid->setCurrentIndex(QModelIndex());
        else
            grid->MoveToCell(current.row(), current.column());
    }
    Close();
}

void ColumnChooser::CancelSelect()
{
    Close();
    for (int c = 0; c < m_grid->Model()->columnCount(); ++c)
        m_grid->SetColumnHidden(c, false);
    m_window->ApplyCellSize();
}

void ColumnChooser::Close()
{
    m_open = false;
    hide();
    m_grid->setFocus();
}

bool ColumnChooser::eventFilter(QObject *watched, QEvent *event)
{
    // Only the grid is looked at here: it also reports while the window is being destroyed.
    // Compared as objects: while the grid is being destroyed it is no TableGrid any more.
    if (m_open && watched == m_gridObject) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Move:
            Place();
            break;
        case QEvent::Hide:
            hide();
            break;
        case QEvent::Show:
            Place();
            show();
            raise();
            break;
        default:
            break;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

// Keys and clicks the frame's controls leave alone end here: passed on, they
// would reach the window and its grid as if the frame were not there.
// Escape leaves the frame as "&Cancel" does.
void ColumnChooser::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        CancelSelect();
    event->accept();
}

void ColumnChooser::mousePressEvent(QMouseEvent *event) { event->accept(); }

void ColumnChooser::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }

void ColumnChooser::mouseDoubleClickEvent(QMouseEvent *event) { event->accept(); }

void ColumnChooser::wheelEvent(QWheelEvent *event) { event->accept(); }
