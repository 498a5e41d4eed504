#pragma once

#include "ZrGraphOverlay.h"
#include "ZrRecordRead.h"

#include <QDataStream>

#include <QVector>

#include <algorithm>
#include <memory>

/// An overlay list that owns its items of type T: the live ones, the removed
/// ones kept for undo and the ones displaced by a read or an assignment,
/// which undo records may still name. All of them are freed with the list.
template<typename T> class ZrOwnedOverlayList : public ZrGraphOverlayList
{
public:
    ZrOwnedOverlayList() = default;
    ~ZrOwnedOverlayList() override
    {
        qDeleteAll(items);
        qDeleteAll(removed);
        qDeleteAll(retired);
    }

    T *item(int index) const { return static_cast<T *>(items[index]); }
    int count() const { return int(items.size()); }

    /// Takes the other's live and removed items by value. An item at the same
    /// place in both lists keeps its identity and takes the other's values
    /// (copyFrom); surplus items are made or retired.
    void assignItems(const ZrOwnedOverlayList &other)
    {
        if (&other == this)
            return;
        assignVector(items, other.items);
        assignVector(removed, other.removed);
    }

    /// Makes read the live items; the old live items are retired.
    void replaceLive(const QVector<T *> &read)
    {
        for (ZrGraphOverlay *old : std::as_const(items))
            retired.append(old);
        items.clear();
        for (T *item : read)
            items.append(item);
    }

    /// Reads count new items with read(item), then the end tag (endTag()
    /// answers whether it matched). The items replace the live ones only
    /// when the stream stayed healthy; answers whether it did and the tag
    /// matched.
    template<typename Read, typename EndTag>
    bool readLive(QDataStream &stream, qint32 count, Read &&read, EndTag &&endTag)
    {
        QVector<T *> items_read;
        for (qint32 i = 0; i < count && ZrRecordRead::isOk(stream); ++i) {
            auto item = std::make_unique<T>();
            read(*item);
            items_read.append(item.release());
        }
        const bool matched = ZrRecordRead::isOk(stream) && endTag();
        if (!ZrRecordRead::isOk(stream)) {
            qDeleteAll(items_read);
            return false;
        }
        replaceLive(items_read);
        return matched;
    }

private:
    void assignVector(QVector<ZrGraphOverlay *> &to, const QVector<ZrGraphOverlay *> &from)
    {
        const qsizetype kept = std::min(to.size(), from.size());
        for (qsizetype i = 0; i < kept; ++i)
            static_cast<T *>(to[i])->copyFrom(*static_cast<const T *>(from[i]));
        while (to.size() > from.size())
            retired.append(to.takeLast());
        for (qsizetype i = kept; i < from.size(); ++i) {
            T *copy = new T;
            copy->copyFrom(*static_cast<const T *>(from[i]));
            to.append(copy);
        }
    }

    /// Displaced items that undo records may still name.
    QVector<ZrGraphOverlay *> retired;
};
