#include "frmtimedate.h"

#include "appstate.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

namespace {

/** Two digits, with a leading zero. */
QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

/** The row chosen in @p list; -1 when no entry is selected. */
qint16 ChosenRow(const QListWidget *list)
{
    return list->selectedItems().isEmpty() ? qint16(-1) : static_cast<qint16>(list->currentRow());
}

} // namespace

frmTimeDate::frmTimeDate(Inserter insert, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_insert(std::move(insert)), m_clock([] { return QDateTime::currentDateTime(); })
{
    setObjectName(QStringLiteral("frmTimeDate"));
    setWindowTitle(QStringLiteral("Date / time"));
    setFont(QFont(QStringLiteral("Segoe UI"), 10));

    m_dates = MakeList(QStringLiteral("lstDateFormat"), DateFormatEntries(),
                       App().settings.DateFormatChoice);
    m_times = MakeList(QStringLiteral("lstTimeFormat"), TimeFormatEntries(),
                       App().settings.TimeFormatChoice);
    auto *date = new QPushButton(QStringLiteral("&Date"), this);
    date->setObjectName(QStringLiteral("cmdDate"));
    auto *time = new QPushButton(QStringLiteral("&Time"), this);
    time->setObjectName(QStringLiteral("cmdTime"));
    // Enter picks no button: an insertion is always the one asked for.
    for (QPushButton *button : {date, time})
        button->setAutoDefault(false);
    connect(date, &QPushButton::clicked, this, &frmTimeDate::InsertDate);
    connect(time, &QPushButton::clicked, this, &frmTimeDate::InsertTime);

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_dates, 0, 0);
    layout->addWidget(m_times, 0, 1);
    layout->addWidget(date, 1, 0);
    layout->addWidget(time, 1, 1);
    // A fixed border: the window keeps the size its contents need.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The final size now, so that showing centres the window on its owner.
    adjustSize();
    m_dates->setFocus();
}

QListWidget *frmTimeDate::MakeList(const QString &name, const QStringList &entries, int selected)
{
    auto *list = new QListWidget(this);
    list->setObjectName(name);
    list->addItems(entries);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setStyleSheet(QStringLiteral("QListWidget { background: #FFFDF4; }"));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A choice outside the list (an edited settings file) selects nothing.
    if (selected >= 0 && selected < list->count())
        list->setCurrentRow(selected);
    const int rows = static_cast<int>(entries.size());
    list->setFixedSize(list->sizeHintForColumn(0) + 2 * list->frameWidth() + 24,
                       rows * list->sizeHintForRow(0) + 2 * list->frameWidth() + 4);
    return list;
}

void frmTimeDate::InsertDate()
{
    const qint16 choice = ChosenRow(m_dates);
    App().settings.DateFormatChoice = choice;
    m_insert(DateText(m_clock().date(), choice));
}

void frmTimeDate::InsertTime()
{
    const qint16 choice = ChosenRow(m_times);
    App().settings.TimeFormatChoice = choice;
    m_insert(TimeText(m_clock().time(), choice, QLocale()));
}

QStringList frmTimeDate::DateFormatEntries()
{
    return {QStringLiteral(" mm/dd/yy"), QStringLiteral(" dd.mm.yy")};
}

QStringList frmTimeDate::TimeFormatEntries()
{
    return {QStringLiteral(" AM / PM"), QStringLiteral(" 24 hour")};
}

QString frmTimeDate::DateText(const QDate &date, int choice)
{
    // Two digits of the year, also for years before 1 or after 9999.
    const QString year = TwoDigits(((date.year() % 100) + 100) % 100);
    if (choice == 0)
        return TwoDigits(date.month()) + QLatin1Char('/') + TwoDigits(date.day()) +
               QLatin1Char('/') + year;
    return TwoDigits(date.day()) + QLatin1Char('.') + TwoDigits(date.month()) + QLatin1Char('.') +
           year;
}

QString frmTimeDate::TimeText(const QTime &time, int choice, const QLocale &locale)
{
    const QString minutes = TwoDigits(time.minute());
    if (choice != 0)
        return TwoDigits(time.hour()) + QLatin1Char(':') + minutes;
    const bool morning = time.hour() < 12;
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    const QString mark = morning ? locale.amText() : locale.pmText();
    // A locale without a mark gets no dangling space.
    return TwoDigits(hour) + QLatin1Char(':') + minutes +
           (mark.isEmpty() ? QString() : QLatin1Char(' ') + mark);
}
