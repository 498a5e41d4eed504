#pragma once

#include <QObject>
#include <QString>
#include <QVector>

/// One snap kind: display name, weight (how strongly its candidates attract)
/// and limit (the largest page crowding at which it is offered).
class ZrAOption
{
public:
    QString name;
    qint32 weight = 0;
    qint32 limit = 20;

    /// 1000000 at GAD level 3 or more, else `limit`.
    qint32 effectiveLimit() const;
};

/// The table of the 39 snap kinds, indexed by a candidate's `snapKind`.
/// Empty until the first drawing page fills it; every page fills it again
/// with the same rows.
///
/// Generators add candidates of kind k only while their shapeCount (snap
/// shapes on the page less one) is at most row k's `effectiveLimit`, and
/// give them the row's weight and name.
class ZrAOptionArray : public QObject
{
    Q_OBJECT

public:
    /// Number of rows after `fill`.
    static constexpr int kindCount = 39;

    ZrAOptionArray();

    /// Resizes to 39 rows and writes the defaults; idempotent.
    void fill();
    int size() const { return options.size(); }
    const ZrAOption &at(int k) const { return options.at(k); }
    const ZrAOption &operator[](int k) const { return options.at(k); }

private:
    QVector<ZrAOption> options;
};

/// The program-wide table.
extern ZrAOptionArray gSnapKinds;
