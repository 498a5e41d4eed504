#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <QVariant>

#include <any>
#include <memory>
#include <optional>
#include <typeinfo>

class QBrush;
class QPen;
class QSettings;
enum class ZrQtPaintLimits : quint8;

/// One group of the settings store for the readers that run for every
/// figure made or read (the families' defaults). They read through one
/// QSettings object kept for the thread, since opening one costs far more
/// than reading from it; it sees at once whatever any QSettings of the
/// program writes, and a new organisation or application name, or a new
/// default format, opens a new one. Writers keep their own QSettings.
class ZrSettingsGroup
{
public:
    /// The group's keys; an empty group reads keys from the root.
    explicit ZrSettingsGroup(const QString &group = QString());

    /// The stored value; the fallback when the key is absent or its value
    /// is not `readable`.
    QVariant value(const QString &key, const QVariant &fallback = QVariant()) const;
    /// A free text (a macro, unit or function list): the stored text when
    /// it is no longer than `longestFreeText`; otherwise the fallback.
    QString freeText(const QString &key, const QString &fallback) const;
    /// The key holds a readable value.
    bool contains(const QString &key) const;
    /// The stored integer when it reads as one within low..high; otherwise
    /// (absent, no integer, out of range) the fallback.
    int intValue(const QString &key, int fallback, int low, int high) const;
    /// The stored number when it is finite and within low..high; otherwise
    /// the fallback.
    double numberValue(const QString &key, double fallback, double low, double high) const;

    /// The longest short value the program writes to the settings (a font,
    /// a number, a colour, a label typed as a default) is far shorter.
    static constexpr qsizetype longestText = 1024;
    /// Free texts (macros, units, functions, abbreviations) are typed by
    /// users at any length; none types a mebibyte, and the guard still
    /// bounds what a damaged file costs.
    static constexpr qsizetype longestFreeText = qsizetype(1) << 20;
    /// A value read from any settings store is unreadable when it is a
    /// text, bytes or a list of texts longer than `longest` together (a
    /// damaged settings file then costs no more than a good one), a colour
    /// of no colour model, or a pen or brush that the documents' readers
    /// would not read back as it is.
    static bool readable(const QVariant &stored, qsizetype longest = longestText);
    /// The stored colour when it is one and readable; otherwise fallback.
    static QColor colour(const QVariant &stored, const QColor &fallback);
    /// The stored pen (or brush) when it is one and a document reader
    /// checking `limits` reads it back as it is; otherwise the fallback, so
    /// that a default never makes a figure whose document does not open.
    static QPen pen(const QVariant &stored, const QPen &fallback, ZrQtPaintLimits limits);
    static QBrush brush(const QVariant &stored, const QBrush &fallback, ZrQtPaintLimits limits);

    /// The kept object, at the root group.
    static QSettings &shared();

    /// While one lives on a thread, the thread's readers keep each value
    /// they read and answer it again without the store: reading a document
    /// makes thousands of figures, each reading its family's defaults, and
    /// nothing writes the settings meanwhile. Scopes nest.
    class KeptValues
    {
    public:
        KeptValues();
        ~KeptValues();
        KeptValues(const KeptValues &) = delete;
        KeptValues &operator=(const KeptValues &) = delete;
    };
    /// One group's kept values by key; none: the store holds no such key.
    using KeptGroup = QHash<QString, std::optional<QVariant>>;

    /// While a KeptValues scope lives on the thread, the value of type T
    /// that make() builds from settings read through this class (a family's
    /// defaults), built once in the scope and kept with its values; null
    /// outside a scope.
    template<typename T, typename Make> static const T *keptObject(Make make)
    {
        std::any *slot = keptSlot(typeid(T));
        if (!slot)
            return nullptr;
        if (!slot->has_value())
            *slot = T(make());
        return std::any_cast<T>(slot);
    }

private:
    static std::any *keptSlot(const std::type_info &type);

    QString keyOf(const QString &key) const;
    /// The key's value when it is `readable` as a free text, kept or from
    /// the store; none when absent.
    std::optional<QVariant> stored(const QString &key) const;
    /// The stored value when it is readable as a short value.
    std::optional<QVariant> storedShort(const QString &key) const;
    /// The kept entry of a key, read from the store when first asked.
    const std::optional<QVariant> &keptValue(const QString &key) const;

    QString m_prefix;
    QSettings &m_settings;
    /// The group's kept values, of the scope generation beside it.
    mutable std::shared_ptr<KeptGroup> m_kept;
    mutable quint64 m_keptGeneration = 0;
};
