#pragma once

#include <QDateTime>
#include <QDialog>
#include <QLocale>
#include <QStringList>

#include <functional>

class QListWidget;
class QPushButton;

/**
 * "Date / time": inserts today's date or the time of day, in the form chosen
 * in its lists, into a text (the cell editor's box). The lists open at the
 * choices kept in the settings (DateFormatChoice, TimeFormatChoice) and each
 * insertion keeps its list's choice there. The window stays open after an
 * insertion; its close box closes it.
 */
class frmTimeDate : public QDialog
{
    Q_OBJECT
public:
    /** Hands a text to insert where it belongs (at the caret of the box). */
    using Inserter = std::function<void(const QString &)>;
    /** The moment an insertion shows. */
    using Clock = std::function<QDateTime()>;

    /** A window that hands its texts to @p insert; centred on @p parent. */
    explicit frmTimeDate(Inserter insert, QWidget *parent = nullptr);

    /** Takes the moment from @p clock instead of the system's clock. */
    void SetClock(Clock clock) { m_clock = std::move(clock); }

    /** "&Date": keeps the date list's choice and inserts the date. */
    void InsertDate();
    /** "&Time": keeps the time list's choice and inserts the time. */
    void InsertTime();

    /** The entries of the date list, by position. */
    static QStringList DateFormatEntries();
    /** The entries of the time list, by position. */
    static QStringList TimeFormatEntries();
    /**
     * @p date as "mm/dd/yy" for choice 0, otherwise (also for no choice, -1)
     * as "dd.mm.yy"; the separators are these whatever the locale.
     */
    static QString DateText(const QDate &date, int choice);
    /**
     * @p time as "hh:mm" on the 12-hour clock followed by @p locale's AM or
     * PM mark for choice 0, otherwise as "hh:mm" on the 24-hour clock.
     */
    static QString TimeText(const QTime &time, int choice, const QLocale &locale);

private:
    QListWidget *MakeList(const QString &name, const QStringList &entries, int selected);

    Inserter m_insert;
    Clock m_clock;
    QListWidget *m_dates = nullptr;
    QListWidget *m_times = nullptr;
};
