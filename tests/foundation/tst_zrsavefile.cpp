/*
 * Saves through QSaveFile and commitSaveFile and checks that the target is either replaced whole
 * or keeps its old bytes, with no temporary file left beside it. save() runs open, write and
 * commit in one go and contents() reads the outcome back. Refusals are provoked by a
 * ZrFileSizeLimit of 1024 that lives only as long as the write under test.
 */
#include "ZrSaveFile.h"

#include "ZrFileSizeLimit.h"
#include "ZrTestApp.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

namespace {
QByteArray contents(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so comparing with non-empty bytes fails for a
    // missing file too.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool save(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The count write() returns is dropped, so a short write has to show in the answer of
    // commitSaveFile.
    file.write(bytes);
    return commitSaveFile(file);
}
} // namespace

class TestZrSaveFile : public QObject
{
    Q_OBJECT

private slots:
    void replacesTheFileWhenEverythingWasWritten()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("a.dat"));
        QVERIFY(save(path, "old"));
        QVERIFY(save(path, QByteArray(5000, 'n')));
        QCOMPARE(contents(path), QByteArray(5000, 'n'));
    }

    void aShortWriteKeepsTheOldFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("a.dat"));
        QVERIFY(save(path, "old"));
        bool saved = true;
        {
            // The block ends the limit before the checks; 5000 bytes against 1024 cannot fit.
            const ZrFileSizeLimit limit(1024);
            saved = save(path, QByteArray(5000, 'n'));
        }
        QVERIFY(!saved);
        QCOMPARE(contents(path), QByteArray("old"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList {"a.dat"});
    }

    /// A write refused by the file system names the system's cause,
    /// whether the refusal came with the buffer's last flush or with a
    /// write that took only part of the bytes.
    void aRefusedWriteNamesTheSystemsCause_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("buffered") << 5000;
        QTest::newRow("written directly") << 100000;
    }
    void aRefusedWriteNamesTheSystemsCause()
    {
        QFETCH(int, size);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("a.dat"));
        QVERIFY(save(path, "old"));
        QString failure;
        bool saved = true;
        {
            const ZrFileSizeLimit limit(1024);
            QSaveFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // When writeWholly fails, && skips the commit and failure stays empty; the text then
            // comes from the file, which must still be alive.
            saved = writeWholly(file, QByteArray(size, 'n')) && commitSaveFile(file, &failure);
            if (!saved && failure.isEmpty())
                failure = writeFailureText(file);
        }
        QVERIFY(!saved);
        QCOMPARE(failure, QString::fromLocal8Bit(std::strerror(EFBIG)));
        QCOMPARE(contents(path), QByteArray("old"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList {"a.dat"});
    }
};

ZR_TEST_MAIN(TestZrSaveFile)
#include "tst_zrsavefile.moc"
