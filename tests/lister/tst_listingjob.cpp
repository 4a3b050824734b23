/*
 * Checks that a folder is listed on a worker thread and that progress and result come back through
 * the event loop of the thread that started it. Each test makes its own ListingJob, starts it and
 * lets a QSignalSpy wait for Finished, whose argument is the complete FolderListing. All tests
 * read one tree that is filled once before the first of them.
 */
#include "listertree.h"
#include "listingjob.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

using listertest::ListerTree;

class TestListingJob : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void listsOnTheWorkerAndDeliversHere();
    void secondStartIsRefusedWhileRunning();
    void stopRightAfterStart();
    void stopWhileReading();
    void errorIsDelivered();
    void destroyingWhileRunningStopsAndWaits();

private:
    // Shared by all tests, which must therefore leave its files as they are; the counts of 3000
    // and 2 are relied on throughout.
    ListerTree m_tree;
};

void TestListingJob::initTestCase()
{
    QVERIFY(m_tree.IsValid());
    // Enough files for a listing to be still under way when a test stops or destroys the job.
    QVERIFY(m_tree.AddManyFiles(QStringLiteral("many"), 3000));
    QVERIFY(m_tree.AddFile(QStringLiteral("few/a.txt"), "aa"));
    QVERIFY(m_tree.AddFile(QStringLiteral("few/b.tbx"), "b"));
}

void TestListingJob::listsOnTheWorkerAndDeliversHere()
{
    ListingJob job;
    // These stay null until a signal arrives, so the comparisons below also fail if one never
    // came.
    QThread *finishedIn = nullptr;
    QThread *progressIn = nullptr;
    connect(&job, &ListingJob::Finished, this,
            [&finishedIn] { finishedIn = QThread::currentThread(); });
    connect(&job, &ListingJob::Progress, this,
            [&progressIn] { progressIn = QThread::currentThread(); });
    // The spies have to exist before Start, or an early signal would be missed.
    QSignalSpy finished(&job, &ListingJob::Finished);
    QSignalSpy progress(&job, &ListingJob::Progress);

    QVERIFY(job.Start(m_tree.PathOf(QStringLiteral("few")), QStringLiteral("*.txt")));
    QVERIFY(job.IsRunning());
    QVERIFY(finished.wait(5000));
    QVERIFY(!job.IsRunning());
    QCOMPARE(finished.size(), 1);
    const auto listing = finished.at(0).at(0).value<FolderListing>();
    QCOMPARE(listing.entries.size(), 1);
    QCOMPARE(listing.entries.at(0).name, QStringLiteral("a.txt"));
    QCOMPARE(listing.entries.at(0).size, 2);
    QCOMPARE(listing.totalFiles, 1);
    QVERIFY(!listing.stopped);
    QCOMPARE(finishedIn, QThread::currentThread());
    // The first progress report (0 of the total) arrives before Finished, in this thread.
    QVERIFY(progress.size() >= 1);
    QCOMPARE(progress.at(0).at(0).value<qsizetype>(), 0);
    // Only "a.txt" fits the pattern, so the total is 1 although the folder holds two files.
    QCOMPARE(progress.at(0).at(1).value<qsizetype>(), 1);
    QCOMPARE(progressIn, QThread::currentThread());

    // The job can run again once it has finished.
    QVERIFY(job.Start(m_tree.PathOf(QStringLiteral("few")), QStringLiteral("*.*")));
    QVERIFY(finished.wait(5000));
    // The spy keeps the first result at 0, so the second run is at 1. Now both files match.
    QCOMPARE(finished.at(1).at(0).value<FolderListing>().entries.size(), 2);
}

void TestListingJob::secondStartIsRefusedWhileRunning()
{
    ListingJob job;
    QSignalSpy finished(&job, &ListingJob::Finished);
    QVERIFY(job.Start(m_tree.PathOf(QStringLiteral("many")), QString()));
    // Finished is delivered through this thread's event loop, so the job runs until then.
    QVERIFY(!job.Start(m_tree.PathOf(QStringLiteral("few")), QString()));
    QVERIFY(job.IsRunning());
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.size(), 1);
    const auto listing = finished.at(0).at(0).value<FolderListing>();
    // The refused call must leave the running listing alone: the result still belongs to "many",
    // with all its files.
    QCOMPARE(listing.folder, m_tree.PathOf(QStringLiteral("many")));
    QCOMPARE(listing.entries.size(), 3000);
    // Waiting keeps the event loop going, so a second result that was queued by mistake would show
    // up.
    QTest::qWait(50);
    QCOMPARE(finished.size(), 1);
}

void TestListingJob::stopRightAfterStart()
{
    ListingJob job;
    QSignalSpy finished(&job, &ListingJob::Finished);
    QVERIFY(job.Start(m_tree.PathOf(QStringLiteral("many")), QString()));
    job.Stop();
    QVERIFY(finished.wait(5000));
    const auto listing = finished.at(0).at(0).value<FolderListing>();
    QVERIFY(listing.stopped);
    QVERIFY(listing.entries.isEmpty());

    // A stop of the last listing does not reach the next one.
    job.Stop();
    // Start is accepted because Finished of the first run has been delivered. It has to clear the
    // stop request left by the call above.
    QVERIFY(job.Start(m_tree.PathOf(QStringLiteral("many")), QString()));
    QVERIFY(finished.wait(10000));
    const auto next = finished.at(1).at(0).value<FolderListing>();
    QVERIFY(!next.stopped);
    QCOMPARE(next.entries.size(), 3000);
}

void TestListingJob::stopWhileReading()
{
    ListingJob job;
    QSignalSpy finished(&job, &ListingJob::Finished);
    // Stop as soon as the first report says the total is known: the sizes are not read yet.
    connect(&job, &ListingJob::Progress, &job, &ListingJob::Stop);
    QElapsedTimer clock;
    QVERIFY(job.Start(m_tree.PathOf(QStringLiteral("many")), QString()));
    clock.start();
    QVERIFY(finished.wait(5000));
    const auto listing = finished.at(0).at(0).value<FolderListing>();
    QCOMPARE(listing.totalFiles, 3000);
    QVERIFY(listing.entries.size() <= listing.totalFiles);
    // The report reaches this thread through its event loop while the worker goes on, so the stop
    // may come too late. Both ends are right: stopped, or complete with all 3000 entries.
    QVERIFY(listing.stopped || listing.entries.size() == listing.totalFiles);
    QVERIFY(clock.elapsed() < 1000);
}

void TestListingJob::errorIsDelivered()
{
    ListingJob job;
    QSignalSpy finished(&job, &ListingJob::Finished);
    // Start succeeds even for a missing folder. The failure is found by the worker and arrives in
    // the listing's error, so a caller has to look there.
    QVERIFY(job.Start(m_tree.PathOf(QStringLiteral("no such folder")), QString()));
    QVERIFY(finished.wait(5000));
    const auto listing = finished.at(0).at(0).value<FolderListing>();
    QVERIFY(!listing.error.isEmpty());
    QVERIFY(!job.IsRunning());
}

void TestListingJob::destroyingWhileRunningStopsAndWaits()
{
    QElapsedTimer clock;
    clock.start();
    {
        ListingJob job;
        // The job goes out of scope while it is still running, so its destructor has to end the
        // worker before the object is gone. The clock includes that wait.
        QVERIFY(job.Start(m_tree.PathOf(QStringLiteral("many")), QString()));
    }
    QVERIFY(clock.elapsed() < 2000);
    // Nothing of the gone job is delivered afterwards.
    QTest::qWait(50);
}

QTEST_GUILESS_MAIN(TestListingJob)
#include "tst_listingjob.moc"
