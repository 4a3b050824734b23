/*
 * Checks the calculator's logic without any window: key sequences are pressed on a
 * CalculatorEngine, and the final display and the warnings raised on the way are compared with a
 * table. A separate test follows the display key by key, since the outcome of each press must
 * agree with Display(). The remaining tests call CalculatorNumbers directly, once for writing
 * results and once for reading a display back into a number. Locales are always given explicitly,
 * so the machine's settings play no part.
 */
#include "calculatorengine.h"
#include "calculatornumbers.h"

#include <QLocale>
#include <QTest>

namespace {

// The texts are compared in full, so they must match the engine's wording exactly.
const QString kOutOfRange = QStringLiteral("Result out of range");
const QString kDivisionByZero = QStringLiteral("Illegal division by zero");

/**
 * Presses the keys of @p keys, separated by blanks. A key written "9*308"
 * stands for the digit 9 pressed 308 times. Returns the warnings in order.
 */
QStringList PressAll(CalculatorEngine &engine, const QString &keys)
{
    QStringList warnings;
    for (const QString &token : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The star is free to serve as a repeat mark because the multiplication key is written
        // "x". A token without a star is pressed once.
        const qsizetype star = token.indexOf(QLatin1Char('*'));
        const QString key = star < 0 ? token : token.left(star);
        const int times = star < 0 ? 1 : token.mid(star + 1).toInt();
        for (int i = 0; i < times; ++i) {
            const CalculatorOutcome outcome = engine.Press(key);
            if (outcome.warning.isEmpty())
                continue;
            warnings.append(outcome.warning);
        }
    }
    return warnings;
}

} // namespace

// keys() and the two number tests are driven by their _data() tables; eachKeyReturnsTheDisplay()
// is a single run with its sequence inside.
class TestCalculatorEngine : public QObject
{
    Q_OBJECT
private slots:
    void keys_data();
    void keys();
    void eachKeyReturnsTheDisplay();
    void resultForm_data();
    void resultForm();
    void displayReading_data();
    void displayReading();
};

void TestCalculatorEngine::keys_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QStringList>("warnings");

    const QString en = QStringLiteral("en_US");
    const QString de = QStringLiteral("de_DE");
    // The warnings default to an empty list, so a row that names none also asserts that none is
    // raised.
    auto row = [](const char *name, const QString &locale, const char *keys, const char *display,
                  const QStringList &warnings = {}) {
        QTest::newRow(name) << locale << QString::fromUtf8(keys) << QString::fromUtf8(display)
                            << warnings;
    };

    // Typing numbers.
    row("opening", en, "", "0.");
    // Until the point key is pressed, digits go in before a point that is already on display: 7
    // and 8 give "78.", not "7.8".
    row("whole digits go before the point", en, "7 8", "78.");
    row("digits after the point are appended", en, "1 . 5", "1.5");
    row("a second point changes nothing", en, "1 . . 5", "1.5");
    row("point first", en, ". 5", "0.5");
    row("leading zeros stay as typed", en, "0 0 7", "007.");
    // The four functions.
    row("sum", en, "1 2 + 3 4 =", "46.00");
    row("equals again leaves the result", en, "1 2 + 3 4 = =", "46.00");
    // After a result, a typed number starts afresh and the old addition is not repeated: the
    // answer is 5, not 46 + 5.
    row("a new number and equals give that number", en, "1 2 + 3 4 = = 5 =", "5.00");
    row("difference", en, "9 - 1 2 =", "-3.00");
    row("product with a decimal", en, "1 . 5 x 2 =", "3.00");
    row("quotient", en, "7 / 4 =", "1.75");
    // There is no precedence between operators: (2 + 3) x 4 = 20, where the usual rules would give
    // 14.
    row("operators chain on the running result", en, "2 + 3 x 4 =", "20.00");
    row("an operator shows the running result", en, "2 + 3 x", "5.00");
    // Only the last operator counts: 6 x 2 = 12, not 6 + 2 = 8.
    row("a changed operator replaces the first", en, "6 + x 2 =", "12.00");
    // Signs.
    row("a minus first shows the sign", en, "-", "-0.");
    row("a minus first makes the number negative", en, "- 5 + 2 =", "-3.00");
    // Here the minus does not replace the plus as another operator would: 5 + (-3) = 2.
    row("a minus after an operator is a sign", en, "5 + - 3 =", "2.00");
    row("a point after the sign", en, "- . 5", "-0.5");
    row("a second minus first changes nothing", en, "- - 5", "-5.");
    // The form of results.
    row("below one without the nought", en, "1 / 2 =", ".50");
    row("below minus one without the nought", en, "- 1 / 2 =", "-.50");
    row("nought", en, "3 - 3 =", ".00");
    // In floating point 0 x -5 is a negative nought, which would print with a minus unless it is
    // dealt with.
    row("a negative nought shows no sign", en, "0 x - 5 =", ".00");
    row("no group separators", en, "1 2 3 4 5 6 7 x 1 =", "1234567.00");
    row("rounded to two decimals", en, "2 / 3 =", ".67");
    // Percent.
    row("percent is written shortest", en, "2 5 %", "0.25");
    row("percent of a whole hundred", en, "2 0 0 %", "2");
    // Percent turns the pending addition into a multiplication: 5 x 0.05 = 0.25, written as a
    // result and so without the nought.
    row("percent times the running result", en, "5 + 5 % =", ".25");
    row("a count past two acts as two", en, "5 + 5 % 3 =", "15.00");
    row("the calculator goes on after that", en, "5 + 5 % 3 = + 1 =", "16.00");
    // The second percent does not multiply again; the 4 replaces the percentage on display and 2 x
    // 4 = 8.
    row("percent twice in a row", en, "2 + 5 0 % % 4 =", "8.00");
    // Clearing.
    row("clear entry keeps the first operand", en, "5 + 3 CE 4 =", "9.00");
    row("clear entry after an operator", en, "5 + CE 3 =", "8.00");
    row("clear entry shows nought", en, "1 2 CE", "0.");
    row("clear forgets everything", en, "5 + 3 C 2 + 1 =", "3.00");
    row("clear shows nought", en, "5 + 3 = C", "0.");
    // What goes wrong.
    row("division by zero keeps the first operand", en, "7 / 0 =", "7.00", {kDivisionByZero});
    row("and the calculator goes on", en, "7 / 0 = + 1 =", "8.00", {kDivisionByZero});
    row("division by a typed nought point nought", en, "7 / 0 . 0 =", "7.00", {kDivisionByZero});
    // 308 nines come to nearly 1e308 and still fit a double, whose limit is about 1.8e308, but
    // twice that does not. Dividing by the same number afterwards gives 1.00, which proves that
    // the first operand survived unchanged.
    row("an overflow keeps the first operand", en, "9*308 x 2 = / 9*308 =", "1.00", {kOutOfRange});
    // One more nine makes the number about 1e309, beyond a double, so it already fails on reading
    // and the 2 remains.
    row("a number too large to read", en, "2 x 9*309 =", "2.00", {kOutOfRange});
    // The failed equals leaves both the addition and the typed sign in place: the 3 completes it
    // to -3, and 5 + (-3) = 2.
    row("a lone minus cannot be read", en, "5 + - = 3 =", "2.00", {kOutOfRange});
    row("percent of a lone minus", en, "5 + - %", "-", {kOutOfRange});
    // The locale's form.
    row("opening, German", de, "", "0,");
    // The key is always named "."; only the display follows the locale.
    row("point key writes the comma", de, "1 . 5", "1,5");
    row("sum, German", de, "1 2 + 3 4 =", "46,00");
    row("below one, German", de, "1 / 2 =", ",50");
    row("product with a decimal, German", de, "1 . 5 x 2 =", "3,00");
    row("percent, German", de, "2 5 %", "0,25");
    row("no group separators, German", de, "1 2 3 4 5 6 7 x 1 =", "1234567,00");
}

void TestCalculatorEngine::keys()
{
    QFETCH(QString, locale);
    QFETCH(QString, keys);
    QFETCH(QString, display);
    QFETCH(QStringList, warnings);
    // The braces matter: with round brackets this line would declare a function taking a QLocale
    // and not create an engine.
    CalculatorEngine engine{QLocale(locale)};
    // The keys are pressed inside this comparison, so it has to come before the display is looked
    // at.
    QCOMPARE(PressAll(engine, keys), warnings);
    QCOMPARE(engine.Display(), display);
}

void TestCalculatorEngine::eachKeyReturnsTheDisplay()
{
    // The window shows what each key returns: it must be the display after that key.
    CalculatorEngine engine{QLocale(QStringLiteral("en_US"))};
    const QStringList keys = {QStringLiteral("1"), QStringLiteral("."),  QStringLiteral("5"),
                              QStringLiteral("x"), QStringLiteral("4"),  QStringLiteral("="),
                              QStringLiteral("%"), QStringLiteral("CE"), QStringLiteral("C")};
    // Traced through: 1.5 x 4 gives 6.00, percent makes it 0.06, and both clearing keys return to
    // "0.". The point after "1" changes nothing visible because the display already ends in one.
    const QStringList shown = {QStringLiteral("1."),   QStringLiteral("1."), QStringLiteral("1.5"),
                               QStringLiteral("1.5"),  QStringLiteral("4."), QStringLiteral("6.00"),
                               QStringLiteral("0.06"), QStringLiteral("0."), QStringLiteral("0.")};
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const CalculatorOutcome outcome = engine.Press(keys.at(i));
        QCOMPARE(outcome.display, shown.at(i));
        QCOMPARE(engine.Display(), shown.at(i));
        QVERIFY(outcome.warning.isEmpty());
    }
}

void TestCalculatorEngine::resultForm_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    const QString en = QStringLiteral("en_US");
    QTest::newRow("half") << en << 0.5 << QStringLiteral(".50");
    QTest::newRow("minus half") << en << -0.5 << QStringLiteral("-.50");
    QTest::newRow("nought") << en << 0.0 << QStringLiteral(".00");
    QTest::newRow("minus nought") << en << -0.0 << QStringLiteral(".00");
    QTest::newRow("one keeps its digit") << en << 1.0 << QStringLiteral("1.00");
    // Only a lone nought before the point is dropped; the one in 10.00 is a significant digit.
    QTest::newRow("ten keeps its nought") << en << 10.0 << QStringLiteral("10.00");
    // The value is below one but rounds to 1.00, so the leading digit has to be judged after
    // rounding.
    QTest::newRow("rounds up into one") << en << 0.999 << QStringLiteral("1.00");
    QTest::newRow("thousands without separators")
        << en << 1234567.891 << QStringLiteral("1234567.89");
    QTest::newRow("German half") << QStringLiteral("de_DE") << 0.5 << QStringLiteral(",50");
    QTest::newRow("German thousands")
        << QStringLiteral("de_DE") << -1234.5 << QStringLiteral("-1234,50");
}

void TestCalculatorEngine::resultForm()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(QString, text);
    // Formatting needs no engine, which allows values to be tested that are awkward to reach by
    // keys, such as a negative nought.
    QCOMPARE(CalculatorNumbers::Result(value, QLocale(locale)), text);
}

void TestCalculatorEngine::displayReading_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<double>("value");
    const QString en = QStringLiteral("en_US");
    const QString de = QStringLiteral("de_DE");
    QTest::newRow("trailing point") << en << QStringLiteral("46.") << true << 46.0;
    QTest::newRow("no digit before the point") << en << QStringLiteral("-.50") << true << -0.5;
    QTest::newRow("German comma") << de << QStringLiteral("46,5") << true << 46.5;
    // In the rows marked as not readable the value is only a filler, since displayReading()
    // compares it for readable texts alone.
    QTest::newRow("a lone minus") << en << QStringLiteral("-") << false << 0.0;
    QTest::newRow("empty") << en << QString() << false << 0.0;
    // 400 nines exceed the largest double, and this must count as unreadable rather than come back
    // as infinity.
    QTest::newRow("past the largest number")
        << en << QString(400, QLatin1Char('9')) << false << 0.0;
}

void TestCalculatorEngine::displayReading()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, readable);
    QFETCH(double, value);
    const std::optional<double> read = CalculatorNumbers::Read(text, QLocale(locale));
    // A mismatch returns from the test here, so the value below is only taken from an optional
    // that holds one.
    QCOMPARE(read.has_value(), readable);
    if (readable)
        QCOMPARE(*read, value);
}

// No window is involved, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestCalculatorEngine)
#include "tst_calculatorengine.moc"
