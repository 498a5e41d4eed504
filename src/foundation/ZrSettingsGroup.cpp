/*
 * Reads settings under one key prefix and hands out a stored value only when its length and form
 * pass the checks, otherwise the caller's fallback. The typed readers go through storedShort, or
 * through stored for free text. That asks the thread's shared QSettings or, while a KeptValues
 * scope is open on the thread, a table of earlier answers which groups with the same prefix share.
 * Pens and brushes are tested by writing them in the documents' stream form and reading them back.
 */
#include "ZrSettingsGroup.h"

#include "ZrPen.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QDataStream>
#include <QFont>
#include <QHash>
#include <QIODevice>
#include <QPen>
#include <QSettings>

#include <any>
#include <cmath>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>

namespace {
struct Kept
{
    std::unique_ptr<QSettings> settings;
    QString organization;
    QString application;
    QSettings::Format format = QSettings::NativeFormat;
};
/// The values kept while a KeptValues scope lives, per group: each key
/// read, with its value, or none when the store holds no such key. A new
/// outermost scope starts a new generation, which the groups' pointers to
/// their tables check.
struct KeptValueTable
{
    int scopes = 0;
    quint64 generation = 0;
    QHash<QString, std::shared_ptr<ZrSettingsGroup::KeptGroup>> groups;
    std::unordered_map<std::type_index, std::any> objects;
};

KeptValueTable &keptValues()
{
    // One table per thread: a scope opened on one thread does not make reads on another thread
    // keep their values.
    thread_local KeptValueTable table;
    return table;
}
} // namespace

ZrSettingsGroup::KeptValues::KeptValues()
{
    KeptValueTable &table = keptValues();
    // Only the outermost scope moves the generation on. A nested scope raises the count from 1 to
    // 2 and goes on using the values already kept.
    if (table.scopes++ == 0)
        ++table.generation;
}

ZrSettingsGroup::KeptValues::~KeptValues()
{
    KeptValueTable &table = keptValues();
    // Inner scopes leave the tables alone; the last one to end drops them, and with them the
    // objects that keptSlot pointed to.
    if (--table.scopes == 0) {
        table.groups.clear();
        table.objects.clear();
    }
}

// Gives null outside a scope. Inside one, the first request for a type creates an empty std::any
// for the caller to fill, and later requests get the same slot. The pointer must not be used after
// the outermost scope ends.
std::any *ZrSettingsGroup::keptSlot(const std::type_info &type)
{
    KeptValueTable &table = keptValues();
    return table.scopes == 0 ? nullptr : &table.objects[std::type_index(type)];
}

QSettings &ZrSettingsGroup::shared()
{
    thread_local Kept kept;
    const QString organization = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    const QSettings::Format format = QSettings::defaultFormat();
    // QSettings fixes its names and format when it is constructed, so a change in any of them
    // needs a new object. A group takes this reference in its constructor, so the names should be
    // settled before groups are made.
    if (!kept.settings || organization != kept.organization || application != kept.application
        || format != kept.format) {
        kept.settings.reset();
        kept.settings = std::make_unique<QSettings>();
        kept.organization = organization;
        kept.application = application;
        kept.format = format;
    }
    return *kept.settings;
}

ZrSettingsGroup::ZrSettingsGroup(const QString &group)
    : m_prefix(group.isEmpty() ? QString() : group + QLatin1Char('/')), m_settings(shared())
{ }

QString ZrSettingsGroup::keyOf(const QString &key) const
{
    return m_prefix.isEmpty() ? key : m_prefix + key;
}

namespace {
bool lengthFits(const QVariant &stored, qsizetype longest)
{
    switch (stored.metaType().id()) {
    case QMetaType::QString:
        return stored.toString().size() <= longest;
    case QMetaType::QByteArray:
        return stored.toByteArray().size() <= longest;
    case QMetaType::QStringList: {
        // The limit holds for the texts together: with a limit of 64, entries of 30 and 40
        // characters make 70 and are refused, though each alone would fit.
        qsizetype length = 0;
        for (const QString &text : stored.toStringList()) {
            length += text.size();
            if (length > longest)
                return false;
        }
        return true;
    }
    case QMetaType::QFont:
        return stored.value<QFont>().toString().size() <= longest;
    default:
        return true;
    }
}

/// The value in the stream form the documents hold it in.
template<typename T> QByteArray documentBytes(const T &value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_8);
    out << value;
    return bytes;
}

bool penReadsBack(const QPen &pen, ZrQtPaintLimits limits)
{
    const QByteArray bytes = documentBytes(pen);
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_8);
    QPen read;
    // The order matters: the look-ahead consumes nothing, so readQtPen starts at the same byte,
    // and it runs before Qt reserves room for any count. Bytes left over, or a pen that differs
    // after the round trip, count as unreadable.
    return qtPenFitsStream(in, limits) && readQtPen(in, read) && in.atEnd() && read == pen;
}

bool brushReadsBack(const QBrush &brush, ZrQtPaintLimits limits)
{
    const QByteArray bytes = documentBytes(brush);
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_8);
    QBrush read;
    return qtBrushFitsStream(in, limits) && readQtBrush(in, read) && in.atEnd() && read == brush;
}

/// Values whose form holds no length: a colour's model, a pen's or a
/// brush's codes, which a damaged file may leave out of Qt's ranges.
bool wellFormed(const QVariant &stored)
{
    switch (stored.metaType().id()) {
    case QMetaType::QColor: {
        // A damaged colour names no colour model: the documents' readers
        // refuse it, so what a family made from it would not read back.
        // The model is read from the colour's stream form, as asking the
        // colour itself would load an enumeration out of its range.
        const QByteArray bytes = documentBytes(stored.value<QColor>());
        // The first byte of the stream form is the model. It is taken as signed, so a byte of 200
        // becomes -56 and falls below the range, as does the -1 used when there are no bytes.
        const int model = bytes.isEmpty() ? -1 : int(qint8(bytes.at(0)));
        return model >= QColor::Invalid && model <= QColor::ExtendedRgb;
    }
    case QMetaType::QPen:
        return penReadsBack(stored.value<QPen>(), ZrQtPaintLimits::PlainPenKnownCodes);
    case QMetaType::QBrush:
        return brushReadsBack(stored.value<QBrush>(), ZrQtPaintLimits::PlainPenKnownCodes);
    default:
        return true;
    }
}
} // namespace

bool ZrSettingsGroup::readable(const QVariant &stored, qsizetype longest)
{
    return lengthFits(stored, longest) && wellFormed(stored);
}

QColor ZrSettingsGroup::colour(const QVariant &stored, const QColor &fallback)
{
    return stored.typeId() == QMetaType::QColor && readable(stored) ? stored.value<QColor>()
                                                                    : fallback;
}

// Only a value stored as a QPen is taken; nothing is converted. The check uses the caller's
// limits, not the fixed ones that readable applies.
QPen ZrSettingsGroup::pen(const QVariant &stored, const QPen &fallback, ZrQtPaintLimits limits)
{
    if (stored.typeId() != QMetaType::QPen)
        return fallback;
    const QPen read = stored.value<QPen>();
    return penReadsBack(read, limits) ? read : fallback;
}

QBrush ZrSettingsGroup::brush(
    const QVariant &stored, const QBrush &fallback, ZrQtPaintLimits limits)
{
    if (stored.typeId() != QMetaType::QBrush)
        return fallback;
    const QBrush read = stored.value<QBrush>();
    return brushReadsBack(read, limits) ? read : fallback;
}

std::optional<QVariant> ZrSettingsGroup::stored(const QString &key) const
{
    // The kept answer comes back by reference and is copied here into the returned optional.
    if (keptValues().scopes != 0)
        return keptValue(key);
    // An absent key reads as an invalid value: one look-up, not two.
    QVariant read = m_settings.value(keyOf(key));
    if (!read.isValid() || !readable(read, longestFreeText))
        return std::nullopt;
    return read;
}

// Applies the tighter longestText limit on top of the checks in stored, so a value fit for free
// text can still count as absent here.
std::optional<QVariant> ZrSettingsGroup::storedShort(const QString &key) const
{
    std::optional<QVariant> read = stored(key);
    if (read && !lengthFits(*read, longestText))
        read.reset();
    return read;
}

QVariant ZrSettingsGroup::value(const QString &key, const QVariant &fallback) const
{
    std::optional<QVariant> read = storedShort(key);
    return read ? *std::move(read) : fallback;
}

QString ZrSettingsGroup::freeText(const QString &key, const QString &fallback) const
{
    const std::optional<QVariant> read = stored(key);
    return read ? read->toString() : fallback;
}

// True only for a value that storedShort would return: a key whose value is too long or malformed
// counts as not there.
bool ZrSettingsGroup::contains(const QString &key) const
{
    return storedShort(key).has_value();
}

int ZrSettingsGroup::intValue(const QString &key, int fallback, int low, int high) const
{
    const std::optional<QVariant> read = storedShort(key);
    if (!read)
        return fallback;
    bool ok = false;
    // Read as 64 bits and narrowed only after the range test, so 3000000000 is compared at its
    // true value and gives the fallback instead of wrapping. Numbers out of range are replaced by
    // the fallback, not clamped.
    const qlonglong number = read->toLongLong(&ok);
    return ok && number >= low && number <= high ? int(number) : fallback;
}

double ZrSettingsGroup::numberValue(
    const QString &key, double fallback, double low, double high) const
{
    const std::optional<QVariant> read = storedShort(key);
    if (!read)
        return fallback;
    bool ok = false;
    const double number = read->toDouble(&ok);
    // The finite test also refuses infinity when the caller's own bound is infinite.
    return ok && std::isfinite(number) && number >= low && number <= high ? number : fallback;
}

const std::optional<QVariant> &ZrSettingsGroup::keptValue(const QString &key) const
{
    KeptValueTable &table = keptValues();
    // The group may still hold a table from a scope that has ended. With m_keptGeneration 1 and
    // the table at 2, the old answers are dropped and the current table for the prefix is looked
    // up or made.
    if (!m_kept || m_keptGeneration != table.generation) {
        std::shared_ptr<KeptGroup> &group = table.groups[m_prefix];
        if (!group)
            group = std::make_shared<KeptGroup>();
        m_kept = group;
        m_keptGeneration = table.generation;
    }
    auto found = m_kept->constFind(key);
    if (found == m_kept->constEnd()) {
        const QString full = keyOf(key);
        std::optional<QVariant> read;
        if (m_settings.contains(full)) {
            read = m_settings.value(full);
            if (!readable(*read, longestFreeText))
                read.reset();
        }
        // Absent and unreadable keys are kept too, as an empty optional, so repeated misses do not
        // go back to the store. The reference returned points into the hash, where a later insert
        // may move entries, so callers should copy it before asking for another key.
        found = m_kept->insert(key, std::move(read));
    }
    return *found;
}
