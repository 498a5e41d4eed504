// Precompiled header shared by every target: the Qt headers nearly every
// file includes. Keep it small; a change here rebuilds the whole tree.
#pragma once

#ifdef __cplusplus
#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtGui/QPen>

#include <cmath>
#include <memory>
#include <vector>
#endif
