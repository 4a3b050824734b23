#include "frmtableparam.h"

#include "appstate.h"
#include "messenger.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmTableParam::frmTableParam(TableIndex idx, QWidget *parent) : QDialog(parent), m_idx(idx)
{
    setObjectName(QStringLiteral("frmTableParam"));
    setWindowTitle(QStringLiteral("Parameters for new table"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const QFont courier(QStringLiteral("Courier New"), 9);
    const QString input = QStringLiteral("background: #FFFDF4;");

    auto *columnsLabel = new QLabel(QStringLiteral("Number of Columns  ( max. 64 )"), this);
    columnsLabel->setObjectName(QStringLiteral("lblColNo"));
    m_count = new QLabel(QStringLiteral("0"), this);
    m_count->setObjectName(QStringLiteral("lblDisplay"));
    m_count->setFrameShape(QFrame::Box);
    m_count->setAlignment(Qt::AlignCenter);
    m_count->setMinimumWidth(48);
    auto *nameLabel = new QLabel(QStringLiteral("Column title to add to list :"), this);
    nameLabel->setObjectName(QStringLiteral("lblName"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("txtName"));
    m_name->setFont(courier);
    m_name->setStyleSheet(input);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstClient"));
    m_list->setFont(courier);
    m_list->setStyleSheet(input);
    m_add = new QPushButton(QStringLiteral("&Add"), this);
    m_add->setObjectName(QStringLiteral("cmdAdd"));
    m_add->setEnabled(false);
    m_add->setAutoDefault(false);
    m_remove = new QPushButton(QStringLiteral("&Remove"), this);
    m_remove->setObjectName(QStringLiteral("cmdRemove"));
    m_remove->setEnabled(false);
    m_remove->setAutoDefault(false);
    auto *copy = new QPushButton(QStringLiteral("&Copy"), this);
    copy->setObjectName(QStringLiteral("cmdCopy"));
    copy->setAutoDefault(false);
    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setAutoDefault(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(columnsLabel, 0, 0);
    grid->addWidget(m_count, 0, 1, Qt::AlignLeft);
    grid->addWidget(nameLabel, 1, 0, 1, 2);
    grid->addWidget(m_name, 2, 0, 1, 2);
    grid->addWidget(m_add, 2, 2);
    grid->addWidget(m_list, 3, 0, 4, 2);
    grid->addWidget(m_remove, 3, 2);
    grid->addWidget(copy, 4, 2);
    grid->setRowStretch(5, 1);
    grid->addWidget(ok, 6, 2);

    connect(m_name, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_add->setEnabled(!text.isEmpty()); });
    connect(m_add, &QPushButton::clicked, this, &frmTableParam::AddTitle);
    connect(m_remove, &QPushButton::clicked, this, &frmTableParam::RemoveTitle);
    connect(copy, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem *item = m_list->currentItem())
            m_name->setText(item->text());
    });
    connect(ok, &QPushButton::clicked, this, &frmTableParam::Accept);
    connect(m_list, &QListWidget::itemClicked, this, &frmTableParam::UpdateRemove);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &frmTableParam::RemoveTitle);
    m_name->installEventFilter(this);
    m_list->installEventFilter(this);
    resize(460, 360);
}

bool frmTableParam::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == m_name && enter) {
        // Enter adds whatever stands there, an empty title too.
        AddTitle();
        return true;
    }
    if (watched == m_list && enter) {
        if (QListWidgetItem *item = m_list->currentItem())
            m_name->setText(item->text());
        reject();
        return true;
    }
    if (watched == m_list && key == Qt::Key_Escape) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmTableParam::AddTitle()
{
    if (m_list->count() >= MaxTableColumns) {
        ShowMessage(MessageIcon::Warning,
                    QStringLiteral("The max. number of fields ( 64 ) has been reached !"));
        return;
    }
    m_list->addItem(m_name->text());
    m_name->clear();
    m_name->setFocus();
    UpdateCount();
}

void frmTableParam::RemoveTitle()
{
    const int row = m_list->currentRow();
    if (row < 0 || !m_list->currentItem()->isSelected())
        return;
    delete m_list->takeItem(row);
    UpdateCount();
    UpdateRemove();
}

void frmTableParam::Accept()
{
    const QStringList titles = Titles();
    if (titles.isEmpty()) {
        ShowMessage(MessageIcon::Warning,
                    QStringLiteral("You must enter at least 1 column title !"));
        return;
    }
    if (TableSlot *slot = App().tables.FindSlot(m_idx)) {
        slot->TableColCount = static_cast<int>(titles.size());
        slot->TableColCaptions = titles;
        slot->TableCells.EnsureColumns(CellStore::MaxColumnPlaces);
        slot->TableCells.EnsureRows(1);
    }
    accept();
}

QStringList frmTableParam::Titles() const
{
    QStringList titles;
    for (int i = 0; i < m_list->count(); ++i)
        titles.append(m_list->item(i)->text());
    return titles;
}

void frmTableParam::UpdateCount() { m_count->setText(QString::number(m_list->count())); }

void frmTableParam::UpdateRemove()
{
    const QListWidgetItem *item = m_list->currentItem();
    m_remove->setEnabled(item && item->isSelected());
}
