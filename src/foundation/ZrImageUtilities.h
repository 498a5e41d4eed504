#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>

class QPalette;

/// The colour (255, 255, 254), opaque, reserved as a marker in raster images:
/// a second background for crops, the pixels a hatched fill leaves out and
/// the row that marks a picture's baseline.
QRgb imageMarkerRgb();

/// The file-dialog description of an image suffix ("PNG": "Portable Network
/// Graphics"); empty for an unknown suffix.
QString imageFormatDescription(const QString &suffix);
/// "Portable Network Graphics (*.png)".
QString imageFileFilter(const QString &suffix);
/// Scales the image to exactly 30 by 30 pixels for comparison.
void scaleToFingerprint(QImage &image);
/// Sum of the squared byte differences of the pixel data, stopping once it
/// reaches limit; 1316134912 when either image is null.
unsigned imageDifference(const QImage &a, const QImage &b, unsigned limit);
/// Cuts the image to the pixels that differ from both backgrounds, grown by
/// margin and kept inside the image; returns the kept rectangle in the
/// coordinates of the uncut image. An image without content becomes null
/// (with a null rectangle); an image without pixels is left as it is.
QRect cropImageToContent(QImage &image, int margin, QRgb background1, QRgb background2);
/// The paint-bucket fill: paints the 4-connected region of the start pixel's
/// colour, solid or with a hatch (Qt brush styles 9 to 14) whose gaps get
/// the marker colour. Nothing happens when the start pixel already has the
/// colour or the marker colour.
void floodFillImage(QImage *image, int x, int y, QColor colour, int fillStyle);
/// Grows the image with white rows so that the part below its marked
/// baseline is a whole number of points at dpi; returns that depth in
/// points, negative.
int padImageBelowBaseline(QImage &image, int dpi);
/// A lighter tint of the colour's hue: value 1, saturation 1 - level (level
/// outside 0 to 1 counts as 0.9).
QColor tintColor(QColor colour, double level);
/// The icon of the picture at a resource path; a null icon when there is
/// none, so that a button or menu entry shows its text in its place. The
/// icon follows the application's palette: on a dark one it shows the
/// picture for a dark palette (forDarkPalette).
QIcon resourceIcon(const QString &path);
/// The picture at a resource path at its own size as the palette has it
/// now (resourceIcon's picture); a null pixmap when there is none.
QPixmap paletteFollowingPixmap(const QString &path);
/// Whether the palette shows light text on a dark window.
bool isDarkPalette(const QPalette &palette);
/// A picture drawn for light palettes made fit for dark ones: each pixel's
/// lightness is turned over (hue, saturation and opacity kept), so dark ink
/// becomes light and a light fill dark.
QImage forDarkPalette(const QImage &picture);
/// A one-pixel image at dpi (at least 1), for layouts made off screen: a
/// painter on it measures text as a device of that resolution does.
QImage scratchImage(int dpi);
