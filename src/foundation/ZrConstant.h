#pragma once

#include <QObject>
#include <QString>

class QDataStream;
class ZrConstantSet;

/// One slider constant (a, b, c, d or m) of a constant set. Functions see its
/// current value; delta is the step of its range, slider and family of
/// curves, centre the value the range and the animation are centred on.
class ZrConstant : public QObject
{
    Q_OBJECT

public:
    /// Starts at value, delta and centre 1.0, reserved set, not visible.
    explicit ZrConstant(const QString &name = QStringLiteral("a"), ZrConstantSet *owner = nullptr);

    /// Copies delta, value, reserved, visible and owner from another constant;
    /// centre and name stay as they are.
    virtual ZrConstant &copyFrom(const ZrConstant &other);

    double value() const { return m_value; }
    double delta() const { return m_delta; }
    double centre() const { return m_centre; }
    /// Stored, read and copied; the equation text services use it as the
    /// "seen once" mark when they substitute constants.
    bool isReserved() const { return m_reserved; }
    /// Used by something on the page; only visible constants get a panel row.
    bool isVisible() const { return m_visible; }
    QString name() const { return m_name; }
    /// The set the constant belongs to; not owned.
    ZrConstantSet *owner() const { return m_owner; }

    void setValue(double value) { m_value = value; }
    void setDelta(double delta) { m_delta = delta; }
    void setCentre(double centre) { m_centre = centre; }
    void setReserved(bool reserved) { m_reserved = reserved; }
    void setVisible(bool visible) { m_visible = visible; }
    void setName(const QString &name) { m_name = name; }
    void setOwner(ZrConstantSet *owner) { m_owner = owner; }

    /// centre - owner's steps * delta; 0.0 without an owner.
    double rangeMin() const;
    /// owner's steps * delta + centre; 0.0 without an owner.
    double rangeMax() const;

    /// Writes the "ZrConstant" block; always true.
    bool write(QDataStream &stream) const;
    /// Format 5 only (documentFormatVersion); otherwise false, nothing read.
    /// A short stream leaves the constant unchanged and gives false.
    bool read(QDataStream &stream);
    /// Format 4 only: four legacy doubles, the third is delta, the fourth
    /// value. Fewer than 32 bytes left: false, nothing read.
    bool readV4(QDataStream &stream);
    /// Format 3 only: reads and drops the old record; the constant keeps its values.
    bool readLegacy(QDataStream &stream);

signals:
    /// Declared for the animation; never emitted.
    void animationTick();

private:
    double m_value = 1.0;
    double m_delta = 1.0;
    double m_centre = 1.0;
    bool m_reserved = true;
    bool m_visible = false;
    ZrConstantSet *m_owner = nullptr;
    QString m_name;
};

QDataStream &operator<<(QDataStream &stream, const ZrConstant &constant);
/// Tries the format-5 reader, then the format-4 one, then the format-3 one;
/// only the one of documentFormatVersion reads.
QDataStream &operator>>(QDataStream &stream, ZrConstant &constant);
