#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

/// The pictures of the graph editor's tool buttons, painted here and kept in
/// the library's resources under ":/Toolbar/Resources/<name>.png".
namespace ZrGraphToolbarIcons {
/// Side of a picture in pixels.
constexpr int pictureSize = 32;
/// "ToolbarEdit", "ToolbarSelect", "ToolbarTable", "ToolbarPoints",
/// "ToolbarIntegral", "ToolbarTangent", "ToolbarZoom".
QStringList names();
/// The picture of a name of names() at a side of pixels (the resources
/// hold pictureSize and twice it, "@2x"); a null image for any other name.
QImage paint(const QString &name, int side = pictureSize);
/// The resource path of a name.
QString resourcePath(const QString &name);
} // namespace ZrGraphToolbarIcons

/// Registers the library's resources (the tool pictures); idempotent.
void initGraphEditorResources();
