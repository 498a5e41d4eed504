#include "ZrEditDataClock.h"

#include "ZrLegacyArchive.h"
#include "ZrPaintUtilities.h"
#include "ZrStreamChecks.h"

#include <QDataStream>
#include <QSettings>

namespace {
constexpr qint16 currentVersion = 2;
const QString groupName = QStringLiteral("Clock");

const char *const flagKeys[ZrEditDataClock::flagCount] = {"ShowMinutes", "ShowHours",
    "ShowCardinalHours", "ShowCardinalNumbers", "ShowOtherNumbers", "ShowSecondHand", "ShowHands"};
const char *const ratioKeys[ZrEditDataClock::ratioCount] = {"HourHandRatio", "MinuteHandRatio",
    "SecondHandRatio", "HourWidthRatio", "MinuteWidthRatio", "SecondWidthRatio", "NumbersRatio",
    "ExternalCardinal", "InternalCardinal", "ExternalHours", "InternalHours", "ExternalMinutes",
    "InternalMinutes", "CardinalTickWidth", "HourTickWidth", "MinuteTickWidth"};
} // namespace

ZrEditDataClock::ZrEditDataClock() : font(defaultFont())
{ }

bool *ZrEditDataClock::flagAt(int index)
{
    bool *const flags[flagCount] = {&showMinutes, &showHours, &showCardinalHours,
        &showCardinalNumbers, &showOtherNumbers, &showSecondHand, &showHands};
    return index >= 0 && index < flagCount ? flags[index] : nullptr;
}

double *ZrEditDataClock::ratioAt(int index)
{
    double *const ratios[ratioCount] = {&hourHandRatio, &minuteHandRatio, &secondHandRatio,
        &hourWidthRatio, &minuteWidthRatio, &secondWidthRatio, &numbersRatio, &externalCardinal,
        &internalCardinal, &externalHours, &internalHours, &externalMinutes, &internalMinutes,
        &cardinalTickWidth, &hourTickWidth, &minuteTickWidth};
    return index >= 0 && index < ratioCount ? ratios[index] : nullptr;
}

void ZrEditDataClock::loadDefaults()
{
    const ZrEditDataClock defaults;
    QSettings settings;
    settings.beginGroup(groupName);
    for (int i = 0; i < flagCount; ++i)
        *flagAt(i) = settings.value(QLatin1String(flagKeys[i]), *defaults.flagAt(i)).toBool();
    for (int i = 0; i < ratioCount; ++i)
        *ratioAt(i) = settings.value(QLatin1String(ratioKeys[i]), *defaults.ratioAt(i)).toDouble();
    const QVariant storedFont = settings.value(QStringLiteral("Font"));
    font = storedFont.typeId() == QMetaType::QFont ? storedFont.value<QFont>() : defaultFont();
    const QVariant colour = settings.value(QStringLiteral("FontColor"));
    fontColor = colour.typeId() == QMetaType::QColor ? colour.value<QColor>() : QColor(Qt::black);
}

void ZrEditDataClock::saveDefaults() const
{
    QSettings settings;
    settings.beginGroup(groupName);
    for (int i = 0; i < flagCount; ++i)
        settings.setValue(QLatin1String(flagKeys[i]), *flagAt(i));
    for (int i = 0; i < ratioCount; ++i)
        settings.setValue(QLatin1String(ratioKeys[i]), *ratioAt(i));
    settings.setValue(QStringLiteral("Font"), font);
    settings.setValue(QStringLiteral("FontColor"), fontColor);
    settings.endGroup();
    settings.sync();
}

void ZrEditDataClock::assignFrom(const ZrEditDataClock &other)
{
    const bool keptLocked = locked;
    const qint16 keptVersion = version;
    ZrEditData::assign(other);
    time = other.time;
    for (int i = 0; i < flagCount; ++i)
        *flagAt(i) = *other.flagAt(i);
    for (int i = 0; i < ratioCount; ++i)
        *ratioAt(i) = *other.ratioAt(i);
    font = other.font;
    fontColor = other.fontColor;
    locked = keptLocked;
    version = keptVersion;
}

void ZrEditDataClock::write(QDataStream &stream) const
{
    ZrEditData::write(stream);
    stream << currentVersion << time;
    for (int i = 0; i < flagCount; ++i)
        stream << *flagAt(i);
    for (int i = 0; i < ratioCount; ++i)
        stream << *ratioAt(i);
    stream << font << fontColor;
}

bool ZrEditDataClock::readV5(QDataStream &stream)
{
    if (!ZrEditData::readV5(stream))
        return false;
    qint16 stored = 0;
    stream >> stored;
    if (!ZrStreamChecks::isOk(stream))
        return false;
    if (stored < currentVersion)
        return true;
    ZrEditDataClock read;
    read.assignFrom(*this);
    stream >> read.time;
    for (int i = 0; i < flagCount; ++i)
        stream >> *read.flagAt(i);
    for (int i = 0; i < ratioCount; ++i)
        stream >> *read.ratioAt(i);
    stream >> read.font;
    readQtColor(stream, read.fontColor);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    assignFrom(read);
    return true;
}

bool ZrEditDataClock::readV4(QDataStream &stream)
{
    return ZrEditData::readV4(stream) && readLegacy(stream);
}

bool ZrEditDataClock::readV3(QDataStream &stream)
{
    return ZrEditData::readV3(stream) && readLegacy(stream);
}

bool ZrEditDataClock::readLegacy(QDataStream &stream)
{
    qint16 stored = 0;
    readLegacyInt16(stream, stored);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    if (stored < 1)
        return true;
    ZrEditDataClock read;
    read.assignFrom(*this);
    readLegacyString(stream, read.time);
    for (int i = 0; i < flagCount; ++i)
        readLegacyBool32(stream, *read.flagAt(i));
    for (int i = 0; i < ratioCount; ++i)
        readLegacyDouble(stream, *read.ratioAt(i));
    readLegacyFont(stream, read.font, read.fontColor);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    assignFrom(read);
    return true;
}
