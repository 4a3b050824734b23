#include "corpuswords.h"
#include "wordbinary.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

namespace {

/** Writes an executable shell script @p body to @p path. */
bool WriteScript(const QString &path, const QByteArray &body)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + body) < 0)
        return false;
    file.close();
    return file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

/** A small file to hand to the converters (the stand-ins never look at it). */
QString AnyFile(const QTemporaryDir &folder)
{
    const QString path = folder.filePath(u"letter.doc"_qs);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("\xD0\xCF\x11\xE0 not really a Word file");
    return path;
}

} // namespace

/** Old Word files through wvHtml, else antiword, else a clear message. */
class TestWordBinary : public QObject
{
    Q_OBJECT

private slots:
    void NeitherConverterInstalled()
    {
        QTemporaryDir folder;
        QTextDocument document;
        document.setPlainText(u"old"_qs);
        const DocumentReadResult result =
            ReadWordBinary(AnyFile(folder), document, WordConverters());
        QVERIFY(!result.ok);
        QCOMPARE(result.error, u"Install wv or antiword to open Word 97-2003 documents."_qs);
        QVERIFY(document.isEmpty());
    }

    void MissingFileGivesSystemReason()
    {
        QTextDocument document;
        WordConverters converters;
        converters.antiword = u"/bin/true"_qs;
        const DocumentReadResult result =
            ReadWordBinary(u"/nonexistent/a.doc"_qs, document, converters);
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
        QVERIFY(!result.error.contains(u"Install"_qs));
    }

    void HangingConverterIsStopped()
    {
        QTemporaryDir folder;
        const QString hang = folder.filePath(u"wvHtml"_qs);
        // The script starts a child of its own that would outlive a killed shell.
        QVERIFY(WriteScript(hang, "sleep 60 &\nwait\n"));
        const QString marker = folder.filePath(u"antiword-ran"_qs);
        const QString antiword = folder.filePath(u"antiword"_qs);
        QVERIFY(WriteScript(antiword, "touch '" + marker.toUtf8() + "'\necho text\n"));
        WordConverters converters;
        converters.wvHtml = hang;
        converters.antiword = antiword;
        converters.timeoutMs = 700;
        QTextDocument document;
        QElapsedTimer clock;
        clock.start();
        const DocumentReadResult result = ReadWordBinary(AnyFile(folder), document, converters);
        QVERIFY(clock.elapsed() < 10000);
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(u"wvHtml did not finish within 1 seconds"_qs),
                 qPrintable(result.error));
        // A file that made one converter hang is not handed to the next.
        QVERIFY(!QFile::exists(marker));
        QVERIFY(document.isEmpty());
    }

    void FailingWvHtmlFallsBackToAntiword()
    {
        QTemporaryDir folder;
        const QString failing = folder.filePath(u"wvHtml"_qs);
        QVERIFY(WriteScript(failing, "echo 'cannot parse this file' >&2\nexit 3\n"));
        const QString antiword = folder.filePath(u"antiword"_qs);
        QVERIFY(WriteScript(antiword, "printf 'First para\\n\\nSecond \\303\\251\\n\\n'\n"));
        WordConverters converters;
        converters.wvHtml = failing;
        QTextDocument document;
        DocumentReadResult result = ReadWordBinary(AnyFile(folder), document, converters);
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(u"cannot parse this file"_qs), qPrintable(result.error));

        converters.antiword = antiword;
        result = ReadWordBinary(AnyFile(folder), document, converters);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(document.toPlainText(), QStringLiteral("First para\nSecond \u00E9"));
        QCOMPARE(result.encoding, TextEncoding::Utf8);
    }

    void PicturesBesideTheHtmlAreLoaded()
    {
        QTemporaryDir folder;
        const QString png = folder.filePath(u"source.png"_qs);
        QImage image(7, 3, QImage::Format_RGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(png, "PNG"));
        // A stand-in wvHtml: the picture and the page go into the folder it is given.
        const QString fake = folder.filePath(u"wvHtml"_qs);
        QVERIFY(WriteScript(fake, "dir=\"${1#--targetdir=}\"\ncp '" + png.toUtf8() +
                                      "' \"$dir/pic0.png\"\n"
                                      "printf '<html><body><p>Fake <b>bold</b><img "
                                      "src=\"pic0.png\"></p></body></html>' > \"$dir/$3\"\n"));
        WordConverters converters;
        converters.wvHtml = fake;
        QTextDocument document;
        const DocumentReadResult result = ReadWordBinary(AnyFile(folder), document, converters);
        QVERIFY2(result.ok, qPrintable(result.error));
        QVERIFY(!result.dropped.testFlag(DroppedContent::Pictures));
        QCOMPARE(document.find(u"bold"_qs).charFormat().fontWeight(), int(QFont::Bold));
        // Read before the private folder went away.
        const QImage loaded =
            document.resource(QTextDocument::ImageResource, QUrl(u"pic0.png"_qs)).value<QImage>();
        QCOMPARE(loaded.size(), QSize(7, 3));
    }

    void Corpus_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("textOnly");
        QTest::addColumn<double>("likeness");
        const QStringList files = CorpusWords::Files(u"doc"_qs, u".doc"_qs);
        if (files.isEmpty())
            QSKIP("The shared corpus is not beside the project (set LATTICA_CORPUS).");
        // Known differences from the reference text:
        // - wvHtml writes no note marks ("1", "i") where the reference has them;
        // - chinese-sas: about one word in twenty differs from the reference;
        // - antiword refuses files whose text stream is short ("too small to handle"):
        //   those rows expect the read to fail with antiword's reason.
        const QHash<QString, double> lower = {
            {u"wvHtml lo-from-docx_pandoc_notes.doc"_qs, 0.75},
            {u"wvHtml lo-from-rtf_striprtf_chinese-sas.doc"_qs, 0.9},
            {u"antiword lo-from-rtf_striprtf_chinese-sas.doc"_qs, 0.9},
            {u"antiword lo-from-docx_pandoc_tables.doc"_qs, 0.9}};
        const QStringList antiwordRefuses = {u"lo-from-docx_pandoc_image.doc"_qs,
                                             u"lo-from-docx_pandoc_inline_formatting.doc"_qs,
                                             u"lo-from-docx_pandoc_notes.doc"_qs,
                                             u"lo-from-docx_pandoc_unicode.doc"_qs,
                                             u"lo-from-rtf_pandoc_list_simple.doc"_qs,
                                             u"nwe_test11.doc"_qs};
        for (const QString &file : files) {
            const QString name = QFileInfo(file).fileName();
            const QString viaWv = u"wvHtml "_qs + name;
            const QString viaAntiword = u"antiword "_qs + name;
            QTest::newRow(qPrintable(viaWv)) << file << false << lower.value(viaWv, 0.97);
            QTest::newRow(qPrintable(viaAntiword))
                << file << true
                << (antiwordRefuses.contains(name) ? -1.0 : lower.value(viaAntiword, 0.97));
        }
    }

    void Corpus()
    {
        QFETCH(QString, path);
        QFETCH(bool, textOnly);
        QFETCH(double, likeness);
        WordConverters converters = WordConverters::Installed();
        if (textOnly)
            converters.wvHtml.clear();
        if ((textOnly ? converters.antiword : converters.wvHtml).isEmpty())
            QSKIP("The converter is not installed (scripts/setup.sh installs wv and antiword).");
        QTextDocument document;
        const DocumentReadResult result = ReadWordBinary(path, document, converters);
        if (likeness < 0) {
            QVERIFY(!result.ok);
            QVERIFY2(result.error.startsWith(u"antiword could not convert the document: "_qs),
                     qPrintable(result.error));
            QVERIFY(document.isEmpty());
            return;
        }
        QVERIFY2(result.ok, qPrintable(result.error));
        const double got = CorpusWords::Likeness(CorpusWords::Words(document.toPlainText()),
                                                 CorpusWords::Words(CorpusWords::Reference(path)));
        QVERIFY2(got >= likeness, qPrintable(QString::number(got)));
    }

    void HeadersAndNotesOfWvHtmlAreLeftOut()
    {
        const QString path =
            CorpusWords::Folder() + u"/doc/lo-from-docx_python-docx_hdr-header-footer.doc"_qs;
        if (CorpusWords::Folder().isEmpty())
            QSKIP("The shared corpus is not beside the project (set LATTICA_CORPUS).");
        WordConverters converters = WordConverters::Installed();
        if (converters.wvHtml.isEmpty())
            QSKIP("wvHtml is not installed (scripts/setup.sh installs wv).");
        converters.antiword.clear();
        QTextDocument document;
        const DocumentReadResult result = ReadWordBinary(path, document, converters);
        QVERIFY2(result.ok, qPrintable(result.error));
        QVERIFY(result.dropped.testFlag(DroppedContent::Headers));
        QVERIFY(result.dropped.testFlag(DroppedContent::Footers));
        QVERIFY(document.find(u"Header for section"_qs).isNull());
        QVERIFY(!document.find(u"section with header"_qs).isNull());
    }
};

QTEST_MAIN(TestWordBinary)
#include "tst_wordbinary.moc"
