/*
 * Parses the byte layout of a saved widget geometry and accepts it only when its rectangles suit
 * the desktop. checked() picks the desktop rectangle and calls fits(), which reads the fields in
 * their stored order and passes the rectangles to rectFits(). The reads share one stream whose
 * error status sticks, so input that is too short is caught by the test after the last read.
 */
#include "ZrWindowGeometry.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QScreen>

namespace {
// The marker and versions of QWidget::saveGeometry().
constexpr quint32 geometryMarker = 0x1D9D0CB;
constexpr quint16 firstMajor = 1;
constexpr quint16 lastMajor = 3;
// Version 3 adds the client geometry after the two frames.
constexpr quint16 clientRectMajor = 3;
constexpr int desktopWithoutScreen = 4096;

bool rectFits(const QRect &rect, const QRect &desktop)
{
    // Qt's own width() and height() overflow on extreme corners.
    const qint64 width = qint64(rect.right()) - rect.left() + 1;
    const qint64 height = qint64(rect.bottom()) - rect.top() + 1;
    // At least 1, so an empty desktop still gives limits above zero.
    const qint64 desktopWidth = qMax(1, desktop.width());
    const qint64 desktopHeight = qMax(1, desktop.height());
    // With a desktop spanning 0 to 1919 across, left edges down to -3840 and right edges up to
    // 5759 pass.
    const qint64 left = qint64(desktop.left()) - 2 * desktopWidth;
    const qint64 right = qint64(desktop.right()) + 2 * desktopWidth;
    const qint64 top = qint64(desktop.top()) - 2 * desktopHeight;
    const qint64 bottom = qint64(desktop.bottom()) + 2 * desktopHeight;
    return width >= 1 && height >= 1 && width <= 2 * desktopWidth && height <= 2 * desktopHeight
        && rect.left() >= left && rect.right() <= right && rect.top() >= top
        && rect.bottom() <= bottom;
}
} // namespace

bool ZrWindowGeometry::fits(const QByteArray &saved, const QRect &desktop)
{
    QDataStream stream(saved);
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 marker = 0;
    quint16 major = 0;
    quint16 minor = 0;
    stream >> marker >> major >> minor;
    if (stream.status() != QDataStream::Ok || marker != geometryMarker || major < firstMajor
        || major > lastMajor)
        return false;
    QRect frame;
    QRect normal;
    qint32 screenNumber = 0;
    quint8 maximized = 0;
    quint8 fullScreen = 0;
    stream >> frame >> normal >> screenNumber >> maximized >> fullScreen;
    // Versions 1 and 2 hold no client rectangle; with this copy the last test just repeats the one
    // on normal.
    QRect client = normal;
    if (major > firstMajor) {
        qint32 screenWidth = 0;
        // The value is not used but must be consumed, or the client rectangle would be read from
        // the wrong offset.
        stream >> screenWidth;
    }
    if (major >= clientRectMajor)
        stream >> client;
    // A window never shown in its normal state saves a null normal geometry,
    // which Qt replaces by its size hint.
    return stream.status() == QDataStream::Ok && rectFits(frame, desktop)
        && (normal.isNull() || rectFits(normal, desktop))
        && (client.isNull() || rectFits(client, desktop));
}

QByteArray ZrWindowGeometry::checked(const QByteArray &saved)
{
    QRect desktop(0, 0, desktopWithoutScreen, desktopWithoutScreen);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        desktop = screen->virtualGeometry();
    return fits(saved, desktop) ? saved : QByteArray();
}
