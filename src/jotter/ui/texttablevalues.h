#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/**
 * The numbers typed into the table dialogs' boxes: read as whole numbers the
 * way the boxes have always been read (leading blanks skipped, anything after
 * the number ignored, no number at all giving 0), and the ranges in which
 * the table takes them.
 */
namespace TextTableValues {

/** The bounds of each value, in twips where a length. */
inline constexpr int MinWidth = 1;
inline constexpr int MaxLength = 31680; ///< 22 inches: the widest page
inline constexpr int MaxBorder = 1440;
inline constexpr int MaxOffset = 1440;

/** @p typed as a whole number: halves go to the even number; too large keeps the int's bound. */
int WholeNumber(const QString &typed);

/** Whether @p value is a border width a table takes. */
bool IsBorderWidth(int value);
/** Whether @p value is a cell text offset a table takes. */
bool IsTextOffset(int value);
/** Whether @p value is a column width a table takes. */
bool IsColumnWidth(int value);
/** Whether @p value is a left margin a table takes. */
bool IsLeftMargin(int value);

/**
 * The message for @p value of the value called @p what ("The column width")
 * when it lies outside @p low .. @p high; nothing when it lies inside.
 */
std::optional<QString> OutOfRange(const QString &what, int value, int low, int high);

/** The message for rows and columns that make no table Insert() takes; nothing when they do. */
std::optional<QString> TableSizeProblem(long long rows, long long columns);

/** The entries of a dialog's number list: @p from to @p to in steps of @p step. */
QStringList NumberList(int from, int to, int step = 1);

} // namespace TextTableValues
