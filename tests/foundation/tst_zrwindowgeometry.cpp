/*
 * Checks which saved window geometries are accepted, using byte blocks built by hand and one taken
 * from a real widget. The data function spoils one part of an otherwise good block per refused
 * row, so a failing row points at the rule that changed. Those rows are judged against a fixed
 * desktop rectangle and do not depend on the machine's screen. The last test calls checked(),
 * which is given no desktop and returns the bytes themselves, empty when it refuses them.
 */
#include "ZrWindowGeometry.h"

#include "ZrTestApp.h"

#include <QDataStream>
#include <QTest>
#include <QWidget>

namespace {
const QRect desktop(0, 0, 1920, 1080);

/// A saved geometry of version 3, as QWidget::saveGeometry() writes it.
QByteArray saved(const QRect &frame, const QRect &normal, const QRect &client,
    quint32 marker = 0x1D9D0CB, quint16 major = 3)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_0);
    // A QRect is streamed as four 32-bit edges, 16 bytes, so the block has 8 bytes of marker and
    // versions, then frame, normal and the rest, 66 bytes in all.
    stream << marker << major << quint16(0) << frame << normal << qint32(0) << quint8(0)
           << quint8(0) << qint32(desktop.width()) << client;
    return bytes;
}
} // namespace

/// Window geometries from documents are checked before they size a window.
class TestZrWindowGeometry : public QObject
{
    Q_OBJECT

private slots:
    void fitsOnlyWhatTheScreenCouldShow_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("fits");
        const QRect window(40, 50, 700, 500);
        QTest::newRow("ordinary") << saved(window, window, window) << true;
        QTest::newRow("never shown normal") << saved(window, QRect(), window) << true;
        QTest::newRow("twice the desktop")
            << saved(window, window, QRect(0, 0, 3840, 2160)) << true;
        QTest::newRow("wider than twice the desktop")
            << saved(window, window, QRect(0, 0, 3841, 500)) << false;
        QTest::newRow("eight million wide")
            << saved(window, window, QRect(2, 2, 0x7b0384, 700)) << false;
        // The bottom edge, 701, lies far above the top edge, so the height comes out negative
        // while the width is an ordinary 900.
        QTest::newRow("corner at int max")
            << saved(window, window, QRect(QPoint(2, 0x7fffffff), QPoint(0x385, 0x2bd))) << false;
        QTest::newRow("right before left")
            << saved(QRect(QPoint(0x7fffff, -16777214), QPoint(901, 701)), window, window) << false;
        QTest::newRow("far off the desktop")
            << saved(window, QRect(100000, 0, 700, 500), window) << false;
        QTest::newRow("empty frame") << saved(QRect(), window, window) << false;
        QTest::newRow("wrong marker") << saved(window, window, window, 0x1D9D0CC) << false;
        QTest::newRow("newer version") << saved(window, window, window, 0x1D9D0CB, 4) << false;
        // Thirty bytes end 6 bytes into the normal rectangle, after a complete header and frame.
        QTest::newRow("cut short") << saved(window, window, window).left(30) << false;
        QTest::newRow("nothing") << QByteArray() << false;
    }
    void fitsOnlyWhatTheScreenCouldShow()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, fits);
        QCOMPARE(ZrWindowGeometry::fits(bytes, desktop), fits);
    }

    void aWindowsOwnGeometryIsKept()
    {
        QWidget window;
        window.setGeometry(20, 30, 300, 200);
        const QByteArray bytes = window.saveGeometry();
        QCOMPARE(ZrWindowGeometry::checked(bytes), bytes);
        QVERIFY(ZrWindowGeometry::checked(saved(QRect(), QRect(), QRect())).isEmpty());
    }
};

ZR_TEST_MAIN(TestZrWindowGeometry)
#include "tst_zrwindowgeometry.moc"
