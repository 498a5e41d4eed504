#pragma once

#include <QByteArray>
#include <QRect>

/// A window geometry as QWidget::saveGeometry() writes it, checked before
/// it is restored: the bytes come from a document, and a window sized by
/// a damaged one would allocate its backing store from that size.
namespace ZrWindowGeometry {
/// True when every rectangle the bytes hold (but a null normal or client
/// geometry) has a size from 1 to twice the desktop's and lies within two
/// desktop sizes of the desktop. Bytes that
/// are not a saved geometry (a wrong marker, a version Qt does not read,
/// too short) do not fit.
bool fits(const QByteArray &saved, const QRect &desktop);
/// The saved geometry when it fits the screens' desktop (or, with no
/// screen, a desktop of 4096 x 4096), else empty: the window then keeps
/// its own geometry.
QByteArray checked(const QByteArray &saved);
} // namespace ZrWindowGeometry
