#pragma once

#include <QLocale>
#include <QString>

/** What a key of the pocket calculator leaves: the display, and a warning when the key went wrong.
 */
struct CalculatorOutcome
{
    QString display;
    /** The text of the warning to show (titled "Calculator"), or empty. */
    QString warning;
};

/**
 * The pocket calculator without its window: four functions and percent,
 * driven key by key. Each key returns what the display shows afterwards;
 * a division by zero or a number that cannot be worked with comes back as
 * a warning and leaves the running result as it was.
 */
class CalculatorEngine
{
public:
    /** A calculator as at opening ("0" and the separator of @p locale). */
    explicit CalculatorEngine(const QLocale &locale = QLocale());

    /** A digit 0 to 9. */
    CalculatorOutcome Digit(int digit);
    /** The decimal point. */
    CalculatorOutcome Decimal();
    /** One of "+", "-", "x", "/" and "=". */
    CalculatorOutcome Operator(QChar op);
    /** The percent key: the display divided by 100. */
    CalculatorOutcome Percent();
    /** "C": everything back as at opening. */
    CalculatorOutcome Clear();
    /** "CE": the number being typed goes. */
    CalculatorOutcome ClearEntry();

    /**
     * A key by its caption: "0" to "9", ".", "+", "-", "x", "/", "=", "%",
     * "C" or "CE". An unknown caption changes nothing.
     */
    CalculatorOutcome Press(const QString &key);

    /** What the display shows. */
    QString Display() const { return m_display; }
    /** The locale's decimal separator, as the display writes it. */
    QString Separator() const { return m_separator; }

private:
    CalculatorOutcome Shown(const QString &warning = QString()) const
    {
        return {m_display, warning};
    }
    /** Works out the pending operation on the noted display text. */
    QString Calculate(const QString &noted);

    QLocale m_locale;
    QString m_separator;
    QString m_minus;
    QString m_display;
    // The state the keys share, as at opening.
    bool m_decimalEntered = false;
    qint16 m_operandCount = 0;
    QString m_lastKeyKind = QStringLiteral("NONE");
    QChar m_pendingOperator = QLatin1Char(' ');
    double m_firstOperand = 0;
    double m_secondOperand = 0;
};
