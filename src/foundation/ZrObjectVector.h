#pragma once

#include <QObject>
#include <QVector>

/// Ordered list of item pointers with a second list of removed items, so that
/// undoing a deletion (or redoing a creation) brings back the very same object.
///
/// The vector owns none of its items: destruction, clear(), set() and every
/// removal release only the pointers. Lists derived from it may own their
/// items and say so. No signals or slots of its own, so no moc is needed.
template<typename T> class ZrObjectVector : public QObject
{
public:
    ZrObjectVector() = default;
    ZrObjectVector(const ZrObjectVector &) = delete;
    ZrObjectVector &operator=(const ZrObjectVector &) = delete;

    /// The live item at index (detaches the shared list); index must be valid.
    virtual T *at(int index) { return items[index]; }

    /// Replaces the live item at index; an index outside the list is ignored.
    virtual void set(int index, T *item)
    {
        if (index < 0 || index >= items.size())
            return;
        items[index] = item;
    }

    /// Appends to the live list; returns the new index.
    virtual int append(T *item)
    {
        items.append(item);
        return int(items.size()) - 1;
    }

    /// Inserts at the front of the live list; returns count - 1 like append().
    virtual int prepend(T *item)
    {
        items.prepend(item);
        return int(items.size()) - 1;
    }

    /// Empties the live and the removed list; deletes nothing.
    virtual void clear()
    {
        items.clear();
        removed.clear();
    }

    /// Moves the occurrence of item nearest the end of the live list to the
    /// end of the removed list; the others keep their order. An item not in
    /// the live list changes nothing.
    void moveToRemoved(T *item) { moveLast(items, removed, item); }

    /// Moves the occurrence of item nearest the end of the removed list to the
    /// end of the live list (the top of the painting order, not its old place).
    void restoreRemoved(T *item) { moveLast(removed, items, item); }

    /// Moves the occurrence of item nearest the end of the removed list back
    /// into the live list at index (its old place; the end when index is
    /// negative or past the end).
    void restoreRemovedAt(T *item, int index)
    {
        const qsizetype from = removed.lastIndexOf(item);
        if (from < 0)
            return;
        removed.remove(from);
        if (index < 0 || index > items.size())
            index = int(items.size());
        items.insert(index, item);
    }

    /// Drops the live item at index without keeping it; -1 and indices past
    /// the end do nothing.
    void removeAt(int index)
    {
        if (index < 0 || index >= items.size())
            return;
        items.remove(index);
    }

    /// Drops the first live occurrence of item without keeping it.
    void removeItem(T *item)
    {
        if (!item)
            return;
        removeAt(indexOf(item));
    }

    /// Index of the first live occurrence of item, -1 when absent.
    int indexOf(T *item) const { return int(items.indexOf(item)); }

    QVector<T *> items; ///< live items; for a page, painting order back to front
    QVector<T *> removed; ///< items kept for undo, in the order they were removed

private:
    static void moveLast(QVector<T *> &from, QVector<T *> &to, T *item)
    {
        const qsizetype index = from.lastIndexOf(item);
        if (index < 0)
            return;
        from.remove(index);
        to.append(item);
    }
};
