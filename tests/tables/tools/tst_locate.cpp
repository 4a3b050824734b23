#include <QtTest>

class Test_locate : public QObject
{
    Q_OBJECT
private slots:
};

QTEST_MAIN(Test_locate)
#include "tst_locate.moc"
