/*
 * Runs a four-function calculator as a state machine over single keys. Press sorts a caption to
 * its handler, and the handlers work on shared state: the display text, the kind of the last key,
 * the operand count, the pending operator and the two operands. An operator is not carried out
 * when pressed but stored; the next operator that finds two operands has Calculate apply it. So 5
 * + 3 = turns to 8.00 only at the equals sign.
 */
#include "calculatorengine.h"

#include "calculatornumbers.h"

#include <cmath>

namespace {
const QString kNums = QStringLiteral("NUMS");
const QString kOps = QStringLiteral("OPS");
// Differs from OPS only in case. The handlers test the kind against NUMS and NEG alone, so after
// this, OPS, CE or NONE the next digit simply starts a new number.
const QString kPercentKind = QStringLiteral("Ops");
const QString kNeg = QStringLiteral("NEG");
const QString kClearEntry = QStringLiteral("CE");
const QString kOutOfRange = QStringLiteral("Result out of range");
const QString kDivisionByZero = QStringLiteral("Illegal division by zero");
} // namespace

CalculatorEngine::CalculatorEngine(const QLocale &locale)
    : m_locale(CalculatorNumbers::WithoutGroups(locale)), m_separator(locale.decimalPoint()),
      m_minus(locale.negativeSign())
{
    m_display = QStringLiteral("0") + m_separator;
}

CalculatorOutcome CalculatorEngine::Digit(int digit)
{
    if (digit < 0 || digit > 9)
        return Shown();
    if (m_lastKeyKind != kNums) {
        m_display = m_separator;
        m_decimalEntered = false;
    }
    const QString text = QString::number(digit);
    const qsizetype separatorAt = m_display.indexOf(m_separator);
    // Whole digits go before the separator, so "7." and 8 make "78.".
    if (m_decimalEntered || separatorAt < 0)
        m_display += text;
    else
        m_display.insert(separatorAt, text);
    // The reset above wiped the sign, so it goes back once, in front of the first digit: 5 x - 3
    // shows "-3.".
    if (m_lastKeyKind == kNeg)
        m_display.prepend(m_minus);
    m_lastKeyKind = kNums;
    return Shown();
}

CalculatorOutcome CalculatorEngine::Decimal()
{
    // A number being typed keeps its digits.
    if (m_lastKeyKind == kNeg)
        m_display = m_minus + QStringLiteral("0") + m_separator;
    else if (m_lastKeyKind != kNums)
        m_display = QStringLiteral("0") + m_separator;
    // From here on digits are appended: 7 . 5 gives 7.5, and a second point changes nothing.
    m_decimalEntered = true;
    m_lastKeyKind = kNums;
    return Shown();
}

CalculatorOutcome CalculatorEngine::Operator(QChar op)
{
    static const QString operators = QStringLiteral("+-x/=");
    if (!operators.contains(op))
        return Shown();
    const QString noted = m_display;
    QString warning;
    // Only a typed number counts as an operand, so in 5 + x 3 = the x replaces the plus and the
    // result is 15.00.
    if (m_lastKeyKind == kNums)
        ++m_operandCount;
    // After "5 + 5 %" the count has run past two: it goes on as two instead of
    // ignoring every operator until "C".
    switch (std::min<qint16>(m_operandCount, 2)) {
    case 0:
        if (op == QLatin1Char('-') && m_lastKeyKind != kNeg) {
            m_display.prepend(m_minus);
            m_lastKeyKind = kNeg;
        }
        break;
    case 1:
        if (const auto value = CalculatorNumbers::Read(m_display, m_locale))
            m_firstOperand = *value;
        else
            warning = kOutOfRange;
        // After a pending operator other than "=" a minus is the sign of the next number; after
        // "=" it subtracts from the result. In 5 x - 3 = the x stays pending and gives -15.00.
        if (op == QLatin1Char('-') && m_lastKeyKind != kNums &&
            m_pendingOperator != QLatin1Char('=')) {
            m_display = m_minus;
            m_lastKeyKind = kNeg;
        }
        break;
    default:
        warning = Calculate(noted);
        break;
    }
    if (m_lastKeyKind != kNeg) {
        m_lastKeyKind = kOps;
        m_pendingOperator = op;
    }
    return Shown(warning);
}

// Applies the operator pressed earlier; Operator stores the new one only after this returns. The
// result stays as first operand and the count falls to 1, so the next typed number completes a
// pair.
QString CalculatorEngine::Calculate(const QString &noted)
{
    QString warning;
    if (const auto second = CalculatorNumbers::Read(noted, m_locale)) {
        m_secondOperand = *second;
        // Starts as the running result, so 8 / 0 = warns and still shows 8.00.
        double result = m_firstOperand;
        switch (m_pendingOperator.unicode()) {
        case '+':
            result = m_firstOperand + m_secondOperand;
            break;
        case '-':
            result = m_firstOperand - m_secondOperand;
            break;
        case 'x':
        case '%':
            result = m_firstOperand * m_secondOperand;
            break;
        case '/':
            if (m_secondOperand == 0)
                warning = kDivisionByZero;
            else
                result = m_firstOperand / m_secondOperand;
            break;
        // A number typed after a result replaces it: 5 + 3 = 4 + goes on from 4.
        case '=':
            result = m_secondOperand;
            break;
        default:
            break;
        }
        if (std::isfinite(result))
            m_firstOperand = result;
        else
            warning = kOutOfRange;
    } else {
        warning = kOutOfRange;
    }
    m_display = CalculatorNumbers::Result(m_firstOperand, m_locale);
    m_operandCount = 1;
    return warning;
}

CalculatorOutcome CalculatorEngine::Percent()
{
    const auto value = CalculatorNumbers::Read(m_display, m_locale);
    if (!value)
        return Shown(kOutOfRange);
    m_display = CalculatorNumbers::Shortest(*value / 100, m_locale);
    m_lastKeyKind = kPercentKind;
    // Takes the place of the pending operator, so 200 + 5 % = works out 200 x 0.05 and shows
    // 10.00.
    m_pendingOperator = QLatin1Char('%');
    ++m_operandCount;
    m_decimalEntered = true;
    return Shown();
}

CalculatorOutcome CalculatorEngine::Clear()
{
    m_display = QStringLiteral("0") + m_separator;
    m_firstOperand = 0;
    m_secondOperand = 0;
    m_decimalEntered = false;
    m_operandCount = 0;
    m_lastKeyKind = QStringLiteral("NONE");
    m_pendingOperator = QLatin1Char(' ');
    return Shown();
}

CalculatorOutcome CalculatorEngine::ClearEntry()
{
    m_display = QStringLiteral("0") + m_separator;
    m_decimalEntered = false;
    // Operands, count and pending operator stay, so 5 + 3 CE 4 = shows 9.00.
    m_lastKeyKind = kClearEntry;
    return Shown();
}

CalculatorOutcome CalculatorEngine::Press(const QString &key)
{
    if (key.size() == 1 && key.at(0).isDigit())
        return Digit(key.at(0).digitValue());
    if (key == QLatin1String("."))
        return Decimal();
    if (key == QLatin1String("%"))
        return Percent();
    if (key == QLatin1String("C"))
        return Clear();
    if (key == QLatin1String("CE"))
        return ClearEntry();
    if (key.size() == 1)
        return Operator(key.at(0));
    return Shown();
}
