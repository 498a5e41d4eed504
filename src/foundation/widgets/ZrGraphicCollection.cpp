/*
 * Keeps an ordered list of graphics with one current index, and routes painting, input events and
 * export to the current graphic. Painting runs from paintEvent or paintPrinted into paintGraphic,
 * which takes the resolution from the painter's device, sets the scale on the whole list and then
 * lets one graphic draw its page. Both exports draw into memory and hand the finished bytes to
 * writeExport, which leaves the cause of a failure in m_writeFailure. A picture from the clipboard
 * is recognised by token or by pixels, and selectMatchingGraphic finds the graphic closest to an
 * image.
 */
#include "ZrGraphicCollection.h"

#include "ZrGlobals.h"
#include "ZrGraphicBase.h"
#include "ZrImageUtilities.h"
#include "ZrSaveFile.h"
#include "ZrSettingsWriter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QSaveFile>
#include <QSettings>
#include <QSvgGenerator>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace {
const char *const settingsGroup = "BaseDoc";

/// An int setting clamped to min ... max; a missing or unreadable value
/// takes the default.
int readClampedInt(const QSettings &settings, const char *key, int fallback, int min, int max)
{
    bool ok = false;
    const int value = settings.value(key, fallback).toInt(&ok);
    // With the bounds 36 to 1200, a stored 5000 becomes 1200 and a stored 10 becomes 36, while the
    // text "abc" leaves ok false and gives the fallback.
    return std::clamp(ok ? value : fallback, min, max);
}
} // namespace

ZrGraphicCollection::ZrGraphicCollection(QWidget *parent) : QWidget(parent, Qt::WindowFlags())
{
    // baseDpi is declared outside this class, so each construction sets it again; saveAsSvg gives
    // it to the SVG generator as the resolution.
    baseDpi = 96;
    // This reaches the virtual setZoom, which during construction resolves to this class's
    // version. The list is still empty, so only m_zoom changes.
    loadSettings();
}

ZrGraphicCollection::~ZrGraphicCollection() = default;

void ZrGraphicCollection::addGraphic(ZrGraphicBase *g)
{
    // The list, the index and the owner are set before the signal, so a slot already finds g as
    // the current graphic. Neither zoom nor scale is passed on here; the scale follows with the
    // next paint.
    m_graphics.append(g);
    m_currentIndex = m_graphics.size() - 1;
    g->setOwner(this);
    emit updateSelection();
}

void ZrGraphicCollection::setCurrent(int index)
{
    if (index >= 0 && index < m_graphics.size())
        m_currentIndex = index;
    emit updateSelection();
}

bool ZrGraphicCollection::saveAsSvg(QString fileName)
{
    // Cleared first, so that a return without a cause does not show the text of an earlier
    // failure.
    m_writeFailure.clear();
    if (fileName.isEmpty())
        return false;
    // Drawn in memory, then written through a save file: a failed export
    // leaves an existing file whole and names the device's cause.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    ZrGraphicBase *g = currentGraphic();
    // Size and view box have to be set before the painter begins on the generator. The view box
    // keeps the page's own origin, so drawPage can use page coordinates unchanged.
    if (g) {
        const QRect page = g->pageRect();
        generator.setSize(page.size());
        generator.setViewBox(page);
        generator.setResolution(baseDpi);
    }
    generator.setTitle(tr("Ostrel"));

    // Without a current graphic the file holds an empty drawing.
    QPainter painter;
    if (!painter.begin(&generator))
        return false;
    if (g) {
        g->setScreenMode(false);
        g->drawPage(&painter, g->pageRect());
    }
    // The generator writes its document to the buffer when painting ends, so bytes is complete
    // only after this call and must not be used earlier.
    if (!painter.end())
        return false;
    return writeExport(fileName, bytes);
}

bool ZrGraphicCollection::exportImage(
    QString fileName, QString /*ignored*/, bool whiteBackground, bool crop)
{
    m_writeFailure.clear();
    if (fileName.isEmpty() || !currentGraphic())
        return false;
    const std::unique_ptr<QImage> image
        = currentImage(m_exportResolution, whiteBackground, crop, false);
    if (!image || image->isNull())
        return false;

    // The writer sees only a buffer, which has no file name to take a format from, so the suffix
    // is passed explicitly: "plot.v2.PNG" gives "png".
    const QByteArray format = QFileInfo(fileName).suffix().toLower().toLatin1();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(*image)) {
        m_writeFailure = writer.errorString();
        return false;
    }
    return writeExport(fileName, bytes);
}

bool ZrGraphicCollection::writeExport(const QString &fileName, const QByteArray &bytes)
{
    // QSaveFile replaces the target only on commit, so each return before that leaves an existing
    // file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        m_writeFailure = writeFailureText(file);
        return false;
    }
    return commitSaveFileBytes(file, bytes, &m_writeFailure);
}

void ZrGraphicCollection::stringHook(QString)
{ }

void ZrGraphicCollection::setZoom(double zoom)
{
    m_zoom = zoom;
    for (ZrGraphicBase *g : qAsConst(m_graphics))
        g->setZoom(zoom);
}

void ZrGraphicCollection::setScale(double scale)
{
    // The value that paintGraphic derives from the device also passes through here, so with
    // unitScale set the device's resolution has no effect on the scale.
    if (unitScale)
        scale = 1.0;
    m_scale = scale;
    for (ZrGraphicBase *g : qAsConst(m_graphics))
        g->setScale(scale);
}

void ZrGraphicCollection::changeSelection(ZrGraphicBase *g)
{
    // A null g only repaints. A g outside the list gives index -1, for which currentGraphic
    // returns null.
    if (g) {
        m_currentIndex = m_graphics.indexOf(g);
        emit updateSelection();
    }
    QWidget::update();
}

void ZrGraphicCollection::update()
{
    // The class name is needed: a plain update() would call this method again without end.
    QWidget::update();
}

void ZrGraphicCollection::deleteWidget(ZrGraphicBase *g)
{
    const int index = m_graphics.indexOf(g);
    if (index < 0)
        return;
    m_graphics.remove(index);
    // Keeps the index on the same graphic when an earlier one goes: with current 2, removing 1
    // gives 1. Removing the current one at 2 also gives 1, the graphic before it. The object
    // itself is not deleted here.
    if (m_currentIndex >= index)
        --m_currentIndex;
    QWidget::update();
}

void ZrGraphicCollection::movingFocus()
{
    emit uiMovingFocus();
}

ZrGraphicBase *ZrGraphicCollection::currentGraphic() const
{
    if (m_currentIndex < 0 || m_currentIndex >= m_graphics.size())
        return nullptr;
    return m_graphics.at(m_currentIndex);
}

bool ZrGraphicCollection::isModified() const
{
    if (m_modified)
        return true;
    return std::any_of(m_graphics.cbegin(), m_graphics.cend(),
        [](const ZrGraphicBase *g) { return g->isModified(); });
}

bool ZrGraphicCollection::endHeldGestures()
{
    bool ended = false;
    // The loop runs over a copy, so a change to m_graphics while a gesture ends cannot invalidate
    // the iteration.
    const QVector<ZrGraphicBase *> graphics = m_graphics;
    // The call stands to the left of ||, so it is made for each graphic even after one has
    // returned true; the other way round the loop would stop calling at the first success.
    for (ZrGraphicBase *g : graphics)
        ended = g->endHeldGesture() || ended;
    return ended;
}

bool ZrGraphicCollection::isEditingInPlace() const
{
    return std::any_of(m_graphics.cbegin(), m_graphics.cend(),
        [](const ZrGraphicBase *g) { return g->isEditingInPlace(); });
}

void ZrGraphicCollection::saveSettings()
{
    ZrSettingsWriter writer;
    QSettings &settings = writer.settings();
    // Group and keys must stay the same as in loadSettings. The values are written as held; the
    // ranges are applied on reading.
    settings.beginGroup(settingsGroup);
    settings.setValue("copyResolution", m_copyResolution);
    settings.setValue("exportResolution", m_exportResolution);
    settings.setValue("oleResolution", m_oleResolution);
    settings.setValue("cropMargin", m_cropMargin);
    settings.setValue("transparentPNG", m_transparentPNG);
    settings.setValue("viewZoom", m_zoom);
    settings.setValue("interviewed", m_interviewed);
    settings.endGroup();
}

void ZrGraphicCollection::loadSettings()
{
    QSettings settings;
    settings.beginGroup(settingsGroup);
    m_copyResolution = readClampedInt(settings, "copyResolution", 300, 36, 1200);
    m_exportResolution = readClampedInt(settings, "exportResolution", 300, 36, 1200);
    m_oleResolution = readClampedInt(settings, "oleResolution", 300, 36, 1200);
    m_cropMargin = readClampedInt(settings, "cropMargin", 5, 0, 1000);
    m_transparentPNG = settings.value("transparentPNG", true).toBool();
    // The zoom picker's range, 10% to 1000%; anything else unreadable gives 150%.
    bool ok = false;
    const double zoom = settings.value("viewZoom", 1.5).toDouble(&ok);
    // A stored 25 becomes 10 and 0.02 becomes 0.1, but 0, negative numbers and NaN give 1.5. NaN
    // needs its own test because it would pass through the clamp, and zero must not get through
    // because paintGraphic divides by the zoom.
    setZoom(ok && std::isfinite(zoom) && zoom > 0 ? std::clamp(zoom, 0.1, 10.0) : 1.5);
    m_interviewed = settings.value("interviewed", false).toBool();
}

bool ZrGraphicCollection::isCopiedImage(const QImage &image) const
{
    // Two null images count as equal, and a null image never equals a real one.
    if (image.isNull() || m_copiedImage.isNull())
        return image.isNull() == m_copiedImage.isNull();
    return image.convertToFormat(QImage::Format_ARGB32) == m_copiedImage;
}

void ZrGraphicCollection::setCopiedImage(const QImage &image, const QByteArray &token)
{
    // Image and token are replaced together. A call without a token empties the old one, and
    // isCopiedPicture then depends on the pixels alone.
    m_copiedImage = image.convertToFormat(QImage::Format_ARGB32);
    m_copiedToken = token;
}

QString ZrGraphicCollection::pictureTokenFormat()
{
    return QStringLiteral("application/x-zrdraw-picture-token");
}

QByteArray ZrGraphicCollection::newPictureToken()
{
    // The same bytes must go to the clipboard under pictureTokenFormat and to setCopiedImage, or
    // isCopiedPicture cannot match them.
    return QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
}

bool ZrGraphicCollection::isCopiedPicture(const QMimeData *data) const
{
    if (!data)
        return isCopiedImage(QImage());
    // The test for an empty token is needed because data() returns an empty array for a missing
    // format, which would equal an unset token.
    if (!m_copiedToken.isEmpty() && data->data(pictureTokenFormat()) == m_copiedToken)
        return true;
    return isCopiedImage(qvariant_cast<QImage>(data->imageData()));
}

std::unique_ptr<QImage> ZrGraphicCollection::currentImage(
    int dpi, bool whiteBackground, bool crop, bool screenModeValue)
{
    ZrGraphicBase *g = currentGraphic();
    if (!g)
        return nullptr;
    return g->renderAtResolution(dpi, m_cropMargin, whiteBackground, crop, screenModeValue);
}

QImage ZrGraphicCollection::graphicFingerprint(int i)
{
    if (i < 0 || i >= m_graphics.size())
        return QImage();
    ZrGraphicBase *g = m_graphics.at(i);
    // A modified graphic is rendered anew at each call; an unmodified one only while it has no
    // fingerprint.
    if (g->isModified() || g->fingerprint().isNull())
        g->updateFingerprint();
    return g->fingerprint();
}

bool ZrGraphicCollection::selectMatchingGraphic(QImage *image)
{
    if (!image || image->isNull() || m_graphics.isEmpty())
        return false;
    // This changes the caller's image, even when no graphic is selected afterwards.
    scaleToFingerprint(*image);
    // The limit lies above any difference of two fingerprints
    // (30 x 30 x 4 bytes x 255^2 = 234090000): the closest graphic wins,
    // however different. A graphic without a fingerprint (a blank page
    // crops to nothing) has nothing to compare and never matches.
    int best = -1;
    unsigned limit = 1569325056u;
    for (int i = 0; i < m_graphics.size(); ++i) {
        const QImage print = graphicFingerprint(i);
        if (print.isNull())
            continue;
        const unsigned difference = imageDifference(*image, print, limit);
        // Strictly less, so the first of equal graphics wins: differences of 500, 200 and 200
        // select index 1.
        if (difference < limit) {
            best = i;
            limit = difference;
        }
    }
    if (best < 0)
        return false;
    setCurrent(best);
    return true;
}

void ZrGraphicCollection::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintView(&painter);
}

void ZrGraphicCollection::paintView(QPainter *painter)
{
    paintGraphic(painter, currentGraphic());
}

void ZrGraphicCollection::paintPrinted(QPainter *painter, int index)
{
    if (index < 0 || index >= m_graphics.size())
        return;
    ZrGraphicBase *g = m_graphics.at(index);
    // A print holds what the page shows, without the selection's handles.
    g->setScreenMode(false);
    // The graphic is passed directly and m_currentIndex stays as it is, so printing other pages
    // does not change the selection.
    paintGraphic(painter, g);
}

void ZrGraphicCollection::paintGraphic(QPainter *painter, ZrGraphicBase *g)
{
    QRect r;
    if (g) {
        r = rect();
        // The painter is scaled by the zoom below, so the page is the widget's size divided by it:
        // 900 x 600 pixels at zoom 1.5 give 600 x 400 page units.
        r.setWidth(static_cast<int>(r.width() / m_zoom));
        r.setHeight(static_cast<int>(r.height() / m_zoom));
    }
    painter->save();
    // Composed with the painter's transform, which a printer's fit to the
    // page has set.
    painter->scale(m_zoom, m_zoom);
    painter->setRenderHint(QPainter::Antialiasing);
    // Read from the painter's device, since a printer differs from the screen: 96 dpi gives a
    // scale of about 26.46, 600 dpi about 4.23. It must be set before drawPage, and the next
    // screen paint sets it back.
    deviceDpi = painter->device()->logicalDpiX();
    setScale(zrPageUnitsPerInch / deviceDpi);
    painter->setBrush(QBrush(m_background));
    painter->setPen(QPen(m_background, 0)); // cosmetic, as Qt 4's default pen
    painter->drawRect(r);
    if (g)
        g->drawPage(painter, r);
    painter->restore();
}

void ZrGraphicCollection::mousePressEvent(QMouseEvent *event)
{
    // The event goes on as received, with positions in this widget's pixels and not in page units.
    // Without a current graphic nothing handles it; the handlers below do the same.
    if (ZrGraphicBase *g = currentGraphic())
        g->mousePressEvent(event);
}

void ZrGraphicCollection::mouseReleaseEvent(QMouseEvent *event)
{
    if (ZrGraphicBase *g = currentGraphic())
        g->mouseReleaseEvent(event);
}

void ZrGraphicCollection::mouseMoveEvent(QMouseEvent *event)
{
    if (ZrGraphicBase *g = currentGraphic())
        g->mouseMoveEvent(event);
}

void ZrGraphicCollection::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (ZrGraphicBase *g = currentGraphic())
        g->mouseDoubleClickEvent(event);
}

void ZrGraphicCollection::keyPressEvent(QKeyEvent *event)
{
    if (ZrGraphicBase *g = currentGraphic())
        g->keyPressEvent(event);
}
