/*
 * Keeps the style of a number line, reads and writes it as a versioned record, and loads and saves
 * default values through the application settings. `write` produces the current layout and
 * `readV5` takes it and its older forms, skipping the fields that a stored version lacks. The two
 * legacy readers differ in the base record alone and share `readLegacyFields`. The records carry
 * no field names, so each reader depends on the exact field order.
 */
#include "ZrEditDataNumberLine.h"

#include "ZrLegacyArchive.h"
#include "ZrPaintUtilities.h"
#include "ZrPlaneRecordRead.h"
#include "ZrSettingsGroup.h"

#include <QDataStream>
#include <QSettings>

namespace {
// The version steps for `readV5`: 5 has plain QPens, 6 has ZrPens, 7 adds the two arrows and 8
// adds the reversed scale. A new field needs a higher number here and its own version test in
// `readV5`; without the test, older records would be read past their last field.
constexpr qint16 currentVersion = 8;
constexpr qint16 firstVersionWithFields = 5;
constexpr qint16 plainPenVersion = 5;
constexpr qint16 firstArrowsVersion = 7;
constexpr qint16 firstReverseVersion = 8;
// The legacy steps are counted separately: 2 has GDI pens, 3 has GDI+ pens and adds `offsetLines`,
// 4 adds the scale break.
constexpr qint16 firstLegacyVersionWithFields = 2;
constexpr qint16 gdiPenLegacyVersion = 2;
constexpr qint16 firstBreakLegacyVersion = 4;
constexpr double defaultPenPoints = 6;
const QString groupName = QStringLiteral("NumberLine");
const std::array<QColor, ZrEditDataNumberLine::intervalCount> penColours
    = {QColor(128, 128, 255), QColor(255, 128, 128), QColor(128, 255, 128)};
const std::array<const char *, ZrEditDataNumberLine::intervalCount> penKeys
    = {"Pen1", "Pen2", "Pen3"};
} // namespace

ZrEditDataNumberLine::ZrEditDataNumberLine() : font(defaultFont())
{
    for (int i = 0; i < intervalCount; ++i)
        pens[i] = defaultPen(i);
}

ZrPen ZrEditDataNumberLine::defaultPen(int interval)
{
    // The remainder keeps the index inside the colour table: intervals 0 to 2 have their own
    // colours, and 3 would get the first one again.
    ZrPen pen(penColours[size_t(interval) % penColours.size()]);
    pen.pen.setStyle(Qt::SolidLine);
    pen.setWidthPt(defaultPenPoints);
    return pen;
}

void ZrEditDataNumberLine::write(QDataStream &stream) const
{
    ZrEditData::write(stream);
    // The constant is written, not the `version` member, since the fields that follow are always
    // those of the newest layout.
    stream << currentVersion << max << min << minor << major << showScale << showTicks << showAxis
           << font << fontColor << fixed << scale;
    for (int i = 0; i < intervalCount; ++i)
        stream << intervalTexts[i] << pens[i];
    stream << offsetLines << allowBrokenScale << breakType << useCircles << showNegativeArrow
           << showPositiveArrow << reverseScale;
}

bool ZrEditDataNumberLine::readV5(QDataStream &stream)
{
    return ZrEditData::readV5(stream)
        && ZrPlaneRecordRead::versionedBlock(stream, ZrRecordRead::StreamOrder,
            firstVersionWithFields, *this, [&](ZrEditDataNumberLine &read, qint16 stored) {
                stream >> read.max >> read.min >> read.minor >> read.major >> read.showScale
                    >> read.showTicks >> read.showAxis >> read.font;
                // A colour or plain pen that cannot be read ends the body with false, because the
                // position of the fields after it would no longer be known.
                if (!readQtColor(stream, read.fontColor))
                    return false;
                stream >> read.fixed >> read.scale;
                for (int i = 0; i < intervalCount; ++i) {
                    stream >> read.intervalTexts[i];
                    if (stored == plainPenVersion) {
                        QPen plain;
                        if (!readQtPen(stream, plain))
                            return false;
                        read.pens[i] = plain;
                    } else {
                        stream >> read.pens[i];
                    }
                }
                stream >> read.offsetLines >> read.allowBrokenScale >> read.breakType
                    >> read.useCircles;
                // These fields were appended at the end, so older records simply stop earlier. A
                // version 7 record yields the arrows but not `reverseScale`, which is then left
                // untouched.
                if (stored >= firstArrowsVersion)
                    stream >> read.showNegativeArrow >> read.showPositiveArrow;
                if (stored >= firstReverseVersion)
                    stream >> read.reverseScale;
                return true;
            });
}

bool ZrEditDataNumberLine::readLegacyFields(QDataStream &stream)
{
    // This body has no result of its own, so a record that ends early shows only in the stream
    // status.
    const bool ok = ZrPlaneRecordRead::versionedBlock(stream, ZrRecordRead::LegacyOrder,
        firstLegacyVersionWithFields, *this, [&](ZrEditDataNumberLine &read, qint16 stored) {
            read.max = legacyString(stream);
            read.min = legacyString(stream);
            read.minor = legacyString(stream);
            read.major = legacyString(stream);
            read.showScale = legacyBool8(stream);
            read.showTicks = legacyBool8(stream);
            read.showAxis = legacyBool8(stream);
            readLegacyFont(stream, read.font, read.fontColor);
            read.fixed = legacyBool8(stream);
            read.scale = legacyString(stream);
            for (int i = 0; i < intervalCount; ++i) {
                read.intervalTexts[i] = legacyString(stream);
                if (stored == gdiPenLegacyVersion)
                    readLegacyPenStyleGdi(stream, read.pens[i]);
                else
                    readLegacyPenStyleGdiplus(stream, read.pens[i]);
            }
            if (stored > gdiPenLegacyVersion)
                read.offsetLines = legacyBool8(stream);
            if (stored >= firstBreakLegacyVersion) {
                read.allowBrokenScale = legacyBool8(stream);
                read.breakType = legacyInt32(stream);
            }
        });
    // The legacy layouts hold no such flag, so it is set here, and only after the block was read
    // successfully.
    if (ok)
        useCircles = true;
    return ok;
}

bool ZrEditDataNumberLine::readV4(QDataStream &stream)
{
    return ZrEditData::readV4(stream) && readLegacyFields(stream);
}

bool ZrEditDataNumberLine::readV3(QDataStream &stream)
{
    return ZrEditData::readV3(stream) && readLegacyFields(stream);
}

void ZrEditDataNumberLine::assignFrom(const ZrEditDataNumberLine &other)
{
    // The lock belongs to this record and not to the style being copied, so it is restored after
    // the base copy.
    const bool keptLocked = locked;
    assign(other);
    locked = keptLocked;
    max = other.max;
    min = other.min;
    minor = other.minor;
    major = other.major;
    showScale = other.showScale;
    showTicks = other.showTicks;
    offsetLines = other.offsetLines;
    showAxis = other.showAxis;
    font = other.font;
    fontColor = other.fontColor;
    fixed = other.fixed;
    scale = other.scale;
    intervalTexts = other.intervalTexts;
    for (int i = 0; i < intervalCount; ++i)
        pens[i] = other.pens[i];
    allowBrokenScale = other.allowBrokenScale;
    breakType = other.breakType;
    useCircles = other.useCircles;
    showNegativeArrow = other.showNegativeArrow;
    showPositiveArrow = other.showPositiveArrow;
    reverseScale = other.reverseScale;
}

void ZrEditDataNumberLine::loadDefaults()
{
    // A freshly built record supplies the fallbacks, so the built-in values are defined in one
    // place and a missing key does not keep the current value of its field.
    const ZrEditDataNumberLine builtIn;
    const ZrSettingsGroup s(groupName);
    const auto text = [&](const char *key, const QString &fallback) {
        return s.value(QLatin1String(key), fallback).toString();
    };
    const auto flag = [&](const char *key, bool fallback) {
        return s.value(QLatin1String(key), fallback).toBool();
    };
    max = text("Max", builtIn.max);
    min = text("Min", builtIn.min);
    minor = text("Minor", builtIn.minor);
    major = text("Major", builtIn.major);
    showScale = flag("ShowScale", builtIn.showScale);
    showTicks = flag("ShowTicks", builtIn.showTicks);
    offsetLines = flag("OffsetLines", builtIn.offsetLines);
    showAxis = flag("ShowAxis", builtIn.showAxis);
    font = s.value(QStringLiteral("Font"), builtIn.font).value<QFont>();
    fontColor = s.value(QStringLiteral("FontColor"), builtIn.fontColor).value<QColor>();
    fixed = flag("Fixed", builtIn.fixed);
    scale = text("Scale", builtIn.scale);
    for (int i = 0; i < intervalCount; ++i) {
        // The type is tested because converting a missing or different value would give a
        // default-constructed QPen. Anything but a stored QPen therefore falls back to the
        // built-in pen of the same interval.
        const QVariant stored = s.value(QLatin1String(penKeys[i]));
        if (stored.typeId() == QMetaType::QPen)
            pens[i] = stored.value<QPen>();
        else
            pens[i] = builtIn.pens[i];
    }
    allowBrokenScale = flag("AllowBrokenScale", builtIn.allowBrokenScale);
    breakType = s.value(QStringLiteral("BreakType"), builtIn.breakType).toInt();
    // These three keys start with a small letter, unlike the others. `saveDefaults` uses the same
    // spelling, and changing it on one side would lose the saved values where keys are
    // case-sensitive.
    useCircles = flag("useCircles", builtIn.useCircles);
    showNegativeArrow = flag("showNegativeArrow", builtIn.showNegativeArrow);
    showPositiveArrow = flag("showPositiveArrow", builtIn.showPositiveArrow);
}

void ZrEditDataNumberLine::saveDefaults() const
{
    QSettings settings;
    settings.beginGroup(groupName);
    settings.setValue(QStringLiteral("Max"), max);
    settings.setValue(QStringLiteral("Min"), min);
    settings.setValue(QStringLiteral("Minor"), minor);
    settings.setValue(QStringLiteral("Major"), major);
    settings.setValue(QStringLiteral("ShowScale"), showScale);
    settings.setValue(QStringLiteral("ShowTicks"), showTicks);
    settings.setValue(QStringLiteral("ShowAxis"), showAxis);
    settings.setValue(QStringLiteral("OffsetLines"), offsetLines);
    settings.setValue(QStringLiteral("Font"), font);
    settings.setValue(QStringLiteral("FontColor"), fontColor);
    settings.setValue(QStringLiteral("Fixed"), fixed);
    settings.setValue(QStringLiteral("Scale"), scale);
    // Only the QPen inside the ZrPen is stored, which is the type `loadDefaults` tests for.
    for (int i = 0; i < intervalCount; ++i)
        settings.setValue(QLatin1String(penKeys[i]), pens[i].pen);
    settings.setValue(QStringLiteral("useCircles"), useCircles);
    settings.setValue(QStringLiteral("showNegativeArrow"), showNegativeArrow);
    settings.setValue(QStringLiteral("showPositiveArrow"), showPositiveArrow);
    settings.endGroup();
    // Writes the values out at once, so that other users of the settings can see them without
    // waiting for a later flush.
    settings.sync();
}
