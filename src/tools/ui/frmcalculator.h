#pragma once

#include "calculatorengine.h"

#include <QDialog>
#include <QLocale>

class QLabel;

/**
 * "Pocket Calculator": the calculator's buttons over CalculatorEngine and
 * its display, Readout. "&Buffer result" puts the display on the clipboard
 * and closes; every opening starts afresh.
 */
class frmCalculator : public QDialog
{
    Q_OBJECT
public:
    /** A calculator over @p owner, its numbers in the form of @p locale. */
    explicit frmCalculator(QWidget *owner = nullptr, const QLocale &locale = QLocale());

protected:
    void showEvent(QShowEvent *event) override;

private:
    /** Runs one key and shows what it left, with its warning if any. */
    void Press(const QString &key);
    /** "&Buffer result": the display to the clipboard, then closing. */
    void BufferResult();
    void CentreOnScreen();

    CalculatorEngine m_engine;
    QLabel *m_readout = nullptr;
};
