#include <QtTest>

class Test_loadedtables : public QObject
{
    Q_OBJECT
private slots:
};

QTEST_MAIN(Test_loadedtables)
#include "tst_loadedtables.moc"
