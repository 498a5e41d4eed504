/*
 * Compares, crops, fills, pads and recolours raster images, and wraps pictures as icons that suit
 * a light or dark palette. One reserved near-white colour links the pixel routines: the fill
 * writes it into hatch gaps and the padding finds a baseline by it. Images of different sizes go
 * through scaleToFingerprint before imageDifference, which compares by byte position. An icon from
 * resourceIcon tests the application palette whenever a pixmap is requested; on a dark one it
 * passes the light picture through forDarkPalette and keeps the result in Qt's pixmap cache.
 */
#include "ZrImageUtilities.h"

#include "ZrNumeric.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {
bool isIndexed(const QImage &image)
{
    return image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB
        || image.format() == QImage::Format_Indexed8;
}

// Decides from image coordinates alone, so hatches of neighbouring fills line up wherever each
// fill started. Pixel (3, 5) is on the Qt::BDiagPattern lines, as 3 + 5 = 8, but not on the
// Qt::FDiagPattern ones, as 3 - 5 = -2. A negative difference is no problem: multiples of 8 leave
// remainder 0 on either side of zero. Other styles count as solid.
bool onHatch(int fillStyle, int px, int py)
{
    switch (fillStyle) {
    case Qt::HorPattern:
        return py % 8 == 0;
    case Qt::VerPattern:
        return px % 8 == 0;
    case Qt::CrossPattern:
        return px % 8 == 0 || py % 8 == 0;
    case Qt::BDiagPattern:
        return (px + py) % 8 == 0;
    case Qt::FDiagPattern:
        return (px - py) % 8 == 0;
    case Qt::DiagCrossPattern:
        return (px - py) % 8 == 0 || (px + py) % 8 == 0;
    default:
        return true;
    }
}
} // namespace

// Differs from pure white only by one step of blue, so tests for it must be exact, and a format
// with fewer colour bits cannot hold it.
QRgb imageMarkerRgb()
{
    static const QRgb marker = qRgba(255, 255, 254, 255);
    return marker;
}

QString imageFormatDescription(const QString &suffix)
{
    static const QHash<QString, QString> descriptions = {
        {QStringLiteral("BMP"), QStringLiteral("Windows Bitmap")},
        {QStringLiteral("GIF"), QStringLiteral("Graphic Interchange Format")},
        {QStringLiteral("JPG"), QStringLiteral("Joint Photographic Experts Group File")},
        {QStringLiteral("JPEG"), QStringLiteral("Joint Photographic Experts Group File")},
        {QStringLiteral("MNG"), QStringLiteral("Multiple-image Network Graphics File")},
        {QStringLiteral("PNG"), QStringLiteral("Portable Network Graphics")},
        {QStringLiteral("PBM"), QStringLiteral("Portable Bitmap")},
        {QStringLiteral("PGM"), QStringLiteral("Portable Graymap")},
        {QStringLiteral("PPM"), QStringLiteral("Portable Pixmap")},
        {QStringLiteral("TIF"), QStringLiteral("Tagged Image File Format")},
        {QStringLiteral("TIFF"), QStringLiteral("Tagged Image File Format")},
        {QStringLiteral("XBM"), QStringLiteral("X11 Bitmap")},
        {QStringLiteral("XPM"), QStringLiteral("X11 Pixmap")},
        {QStringLiteral("SVG"), QStringLiteral("Scalable Vector Graphics")},
    };
    return descriptions.value(suffix.toUpper());
}

// An unknown suffix still gives a usable pattern, but with an empty description: "xyz" yields "
// (*.xyz)".
QString imageFileFilter(const QString &suffix)
{
    return QStringLiteral("%1 (*.%2)").arg(imageFormatDescription(suffix), suffix.toLower());
}

// The aspect ratio is ignored so that two fingerprints have the same number of pixels.
void scaleToFingerprint(QImage &image)
{
    image = image.scaled(30, 30, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Only the bytes both images have are compared, so sizes and formats should match for a meaningful
// result. The limit is tested before each byte, so the result can pass it by up to one square, 255
// * 255 = 65025; a limit of 0 gives 0 unless an image is null.
unsigned imageDifference(const QImage &a, const QImage &b, unsigned limit)
{
    if (a.isNull() || b.isNull())
        return 1316134912u;
    const qsizetype count = std::min(a.sizeInBytes(), b.sizeInBytes());
    const uchar *bytesA = a.constBits();
    const uchar *bytesB = b.constBits();
    quint64 sum = 0;
    for (qsizetype i = 0; i < count && sum < limit; ++i) {
        const int difference = int(bytesA[i]) - int(bytesB[i]);
        sum += quint64(difference * difference);
    }
    // With a limit near the top of the 32-bit range the last square can carry the sum beyond it;
    // clamping prevents a wrap to a small difference.
    return unsigned(std::min<quint64>(sum, 0xFFFFFFFFu));
}

QRect cropImageToContent(QImage &image, int margin, QRgb background1, QRgb background2)
{
    const int width = image.width();
    const int height = image.height();
    if (width <= 0 || height <= 0)
        return image.rect();
    // Compared as unpremultiplied ARGB, as QImage::pixel gives them. Sizes
    // stay full ints: images may exceed 32767 pixels a side.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    // These start values let the first content pixel set every edge; top stays -1 while nothing
    // but background has been seen.
    int top = -1, bottom = -1, left = width, right = -1;
    for (int y = 0; y < height; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (line[x] == background1 || line[x] == background2)
                continue;
            if (top < 0)
                top = y;
            bottom = y;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    if (top < 0) {
        image = QImage();
        return QRect();
    }
    // 64-bit arithmetic keeps a huge margin from overflowing before the clamp. In an image 100
    // wide with content in columns 10 to 19, margin 3 keeps columns 7 to 22 and margin 15 keeps 0
    // to 34.
    const qint64 grow = margin;
    const QRect kept(
        QPoint(int(std::max<qint64>(0, left - grow)), int(std::max<qint64>(0, top - grow))),
        QPoint(int(std::min<qint64>(width - 1, right + grow)),
            int(std::min<qint64>(height - 1, bottom + grow))));
    image = image.copy(kept);
    return kept;
}

void floodFillImage(QImage *image, int x, int y, QColor colour, int fillStyle)
{
    if (!image || image->isNull() || !image->valid(x, y))
        return;
    const QRgb fill = colour.rgb(); // opaque
    const QRgb marker = imageMarkerRgb();
    const QRgb start = image->pixel(x, y);
    // Painting must change the colour: otherwise finished pixels would still match the start
    // colour and be queued again without end.
    if (start == fill || start == marker)
        return;
    // Formats that cannot hold the fill and marker colours exactly (indexed,
    // 16-bit and the like) would repaint the start colour and never finish.
    const QImage::Format format = image->format();
    if (format != QImage::Format_ARGB32 && format != QImage::Format_RGB32
        && format != QImage::Format_ARGB32_Premultiplied)
        *image = image->convertToFormat(QImage::Format_ARGB32);
    const int width = image->width();
    const int height = image->height();
    // Every painted pixel differs from the start colour, so each pixel enters
    // the work list at most once.
    std::vector<QPoint> work;
    work.reserve(1024);
    // Painted before it is queued, or its neighbours would find the start colour here and queue it
    // a second time.
    image->setPixel(x, y, fill);
    work.emplace_back(x, y);
    static const int steps[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    while (!work.empty()) {
        const QPoint p = work.front();
        // Moving the last entry into the gap removes the first without shifting the rest. The
        // order of visits does not matter, as a pixel's new colour depends only on its position.
        work.front() = work.back();
        work.pop_back();
        for (const auto &step : steps) {
            const int nx = p.x() + step[0];
            const int ny = p.y() + step[1];
            if (nx < 0 || ny < 0 || nx >= width || ny >= height || image->pixel(nx, ny) != start)
                continue;
            // Hatch gaps are painted too: the marker shows they were visited, and the fill spreads
            // on through them.
            image->setPixel(nx, ny, onHatch(fillStyle, nx, ny) ? fill : marker);
            work.emplace_back(nx, ny);
        }
    }
}

// The baseline is the topmost marker pixel in the leftmost column that has one, and row 1 when
// there is none. The depth counts the baseline row itself. At 288 dpi a point is 4 pixels: height
// 50 with baseline 40 gives 10 rows below, 2 are added, and the result is -3.
int padImageBelowBaseline(QImage &image, int dpi)
{
    const int unit = std::max(1, dpi / 72);
    const QRgb marker = imageMarkerRgb();
    int baseline = 1;
    bool found = false;
    for (int x = 0; x < image.width() && !found; ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) == marker) {
                baseline = y;
                found = true;
                break;
            }
        }
    }
    int below = image.height() - baseline;
    const int remainder = below % unit;
    if (remainder != 0 && !image.isNull()) {
        const int added = unit - remainder;
        // Indexed pixels are colour-table entries and white need not be among them; converted
        // first, the image can hold the white rows.
        if (isIndexed(image))
            image = image.convertToFormat(QImage::Format_ARGB32);
        const int oldHeight = image.height();
        QImage whiteRow(image.width(), 1, image.format());
        whiteRow.fill(Qt::white);
        // QImage::copy fills the area beyond the old picture with zero pixels, not white, hence
        // the row copies that follow. They rely on whiteRow having the same width and format, and
        // so the same line length.
        image = image.copy(0, 0, image.width(), oldHeight + added);
        for (int y = oldHeight; y < image.height(); ++y)
            std::memcpy(
                image.scanLine(y), whiteRow.constScanLine(0), size_t(whiteRow.bytesPerLine()));
        below += added;
    }
    return -(below / unit);
}

// Orange (255, 128, 0) at level 0.9 has its hue at about 0.5, between red at 0 and yellow at 1,
// and becomes (255, 242, 229).
QColor tintColor(QColor colour, double level)
{
    // Written as a negated range test so that NaN also falls back to 0.9.
    if (!(level >= 0 && level <= 1))
        level = 0.9;
    const double r = colour.red() / 255.0;
    const double g = colour.green() / 255.0;
    const double b = colour.blue() / 255.0;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    // Greys have no hue and would divide by zero below. Their own brightness is dropped: black and
    // white both give 229 at level 0.9.
    if (high == low) {
        const int grey = int(level * 255);
        return QColor(grey, grey, grey);
    }
    // Hue in 0 to 6 by the classic colour wheel.
    double h;
    // The lowest channel selects the centre of a stretch of the wheel (1 yellow, 3 cyan, 5
    // magenta), and the difference of the other two shifts the hue by at most 1 from it. Pure red
    // comes out as 6, not 0.
    if (r == low)
        h = 3 - (g - b) / (high - low);
    else if (g == low)
        h = 5 - (b - r) / (high - low);
    else
        h = 1 - (r - g) / (high - low);
    const int i = int(std::floor(h));
    double f = h - i;
    // In odd sectors the middle channel falls as the hue grows, so the fraction is turned round.
    if (i % 2 == 1)
        f = 1 - f;
    const int top = 255;
    const int bottom = int(level * 255);
    const int middle = int((level + f * (1 - level)) * 255);
    switch (i) {
    case 1:
        return QColor(middle, top, bottom);
    case 2:
        return QColor(bottom, top, middle);
    case 3:
        return QColor(bottom, middle, top);
    case 4:
        return QColor(middle, bottom, top);
    case 5:
        return QColor(top, bottom, middle);
    default: // 0 and 6
        return QColor(top, middle, bottom);
    }
}

namespace {
/// The icon of a picture drawn for light palettes, shown as forDarkPalette
/// makes it while the application's palette is dark: chosen at each paint,
/// so a palette changed while the program runs is followed.
class ZrPaletteIconEngine : public QIconEngine
{
public:
    explicit ZrPaletteIconEngine(const QIcon &light) : light(light) { }

    QIconEngine *clone() const override { return new ZrPaletteIconEngine(light); }
    QString key() const override { return QStringLiteral("ZrPaletteIconEngine"); }
    bool isNull() override { return light.isNull(); }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return light.actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return light.availableSizes(mode, state);
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }
    /// size: device pixels, scale: the device pixel ratio.
    QPixmap scaledPixmap(
        const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // QIcon::pixmap wants a size in logical units: a 24-pixel rectangle at ratio 1.5 arrives
        // here as 36 and goes back to 24.
        const QSize logical = (QSizeF(size) / scale).toSize();
        if (!isDarkPalette(QGuiApplication::palette()))
            return light.pixmap(logical, scale, mode, state);
        // Fetched in normal mode whatever was asked, so that the disabled or selected look is
        // applied after the recolouring and not turned over with it.
        const QPixmap normal = light.pixmap(logical, scale, QIcon::Normal, state);
        if (normal.isNull())
            return normal;
        // The pixmap's own key identifies its content, so each picture and size gets its own dark
        // copy. An evicted entry is simply made again.
        const QString cacheKey = QStringLiteral("ZrDarkPicture%1").arg(normal.cacheKey());
        QPixmap dark;
        if (!QPixmapCache::find(cacheKey, &dark)) {
            dark = QPixmap::fromImage(forDarkPalette(normal.toImage()));
            QPixmapCache::insert(cacheKey, dark);
        }
        if (mode == QIcon::Normal || mode == QIcon::Active)
            return dark;
        // Disabled and selected looks made from the dark picture, as Qt
        // makes them from any other.
        return QIcon(dark).pixmap(logical, scale, mode, state);
    }

private:
    QIcon light;
};
} // namespace

// QIcon takes ownership of the engine and deletes it.
QIcon resourceIcon(const QString &path)
{
    return QFile::exists(path) ? QIcon(new ZrPaletteIconEngine(QIcon(path))) : QIcon();
}

QPixmap paletteFollowingPixmap(const QString &path)
{
    const QPixmap picture(path);
    return picture.isNull() ? picture : resourceIcon(path).pixmap(picture.size());
}

// Equal lightness counts as a light palette.
bool isDarkPalette(const QPalette &palette)
{
    return palette.color(QPalette::WindowText).lightness()
        > palette.color(QPalette::Window).lightness();
}

// Lightness L becomes 1 - 0.85 * L: white goes to 0.15, black to 1 and 0.5 to 0.575. Applying it
// twice does not restore the picture, as white would return as about 0.87, so always start from
// the light original.
QImage forDarkPalette(const QImage &picture)
{
    // White becomes a dark grey a little below a dark window's, black white.
    constexpr float darkest = 0.15f;
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            float hue = 0;
            float saturation = 0;
            float lightness = 0;
            float alpha = 0;
            QColor colour = QColor::fromRgba(line[x]);
            colour.getHslF(&hue, &saturation, &lightness, &alpha);
            // For greys getHslF reports hue -1, which setHslF accepts, so they stay grey.
            colour.setHslF(hue, saturation, 1.0f - (1.0f - darkest) * lightness, alpha);
            line[x] = colour.rgba();
        }
    }
    image.setDevicePixelRatio(picture.devicePixelRatio());
    return image;
}

// QImage stores resolution in dots per metre, hence the conversion: 96 dpi is about 3779.5. A dpi
// of 0 or less counts as 1.
QImage scratchImage(int dpi)
{
    constexpr double metresPerInch = 0.0254;
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMetre = truncatedToInt(std::max(dpi, 1) / metresPerInch);
    scratch.setDotsPerMeterX(dotsPerMetre);
    scratch.setDotsPerMeterY(dotsPerMetre);
    return scratch;
}
