#pragma once

class QPainter;

/// How finely curves are flattened for painting. On a raster device the
/// chords stay within chordError device pixels of the curve, whatever the
/// curve's size on the device; on any other device (pictures, printers,
/// exports, recording devices), whose output may be scaled afterwards, the
/// shapes keep their fixed flattening.
namespace GADFlattening {
/// The largest distance, in device pixels, of a chord from its curve.
constexpr double chordError = 0.25;
/// Most pieces of one curve piece, whatever its size.
constexpr int maxPieces = 4096;

/// Device pixels per painter unit on a raster device (the longer axis of
/// the painter's transform); 0 for any other device.
double rasterScale(const QPainter &painter);

/// The equal parameter pieces that keep chords within chordError of a
/// curve whose second derivative, in device pixels per unit parameter
/// squared, is at most bound over a parameter span of span: the chord
/// error of a piece h is at most bound * h^2 / 8. At least 1, at most
/// maxPieces; 0 for a bound or span that is not finite.
int pieces(double bound, double span);
} // namespace GADFlattening
