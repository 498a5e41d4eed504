/*
 * Keeps a graph's annotations in three places: items for the live ones, removed for deleted ones,
 * and displaced for those that a read or copy has replaced. Reading checks the block's header
 * before it touches the live list, then appends entries one by one. Painting, picking and dragging
 * work on items by index, and deleting moves pointers from items to removed. Nothing is freed
 * before the destructor, so pointers handed to undo records stay valid as long as the list does.
 */
#include "ZrAnnotationList.h"

#include "ZrAnnotation3Properties.h"
#include "ZrInteraction.h"
#include "ZrLegacyArchive.h"
#include "ZrStreamChecks.h"
#include "ZrUndoDelete.h"
#include "ZrUndoList.h"

#include <QSet>

namespace {

const QString listTag = QStringLiteral("ZrAnnotationList");
const QString graphListTag = QStringLiteral("ZrGAnnotationList");
// The type is part of the stored layout: write puts out one byte and read takes one, so a wider
// type would shift everything after it.
constexpr qint8 currentVersion = 2;
constexpr qint16 firstLegacyVersion = 1;

QString endTag(const QString &tag)
{
    return QLatin1Char('/') + tag + QLatin1Char('/');
}

/// A count that the bytes left cannot hold (each entry takes at least one).
bool countFits(QDataStream &stream, qint32 count)
{
    if (count < 0)
        return false;
    const qint64 left = ZrStreamChecks::bytesLeft(stream);
    // A negative bytesLeft sets no limit. Otherwise, with 40 bytes left, a count of 40 passes and
    // 41 fails.
    return left < 0 || count <= left;
}

} // namespace

// Gathers the pointers in a set so that one found in both items and removed is deleted once.
ZrAnnotationList::~ZrAnnotationList()
{
    QSet<ZrAnnotation *> owned;
    for (ZrAnnotation *annotation : std::as_const(items))
        owned.insert(annotation);
    for (ZrAnnotation *annotation : std::as_const(removed))
        owned.insert(annotation);
    // These are deleted by their unique_ptrs after this body ends, so they must not be deleted
    // here too.
    for (const auto &annotation : displaced)
        owned.remove(annotation.get());
    qDeleteAll(owned);
}

int ZrAnnotationList::append(ZrAnnotation *annotation)
{
    if (!annotation)
        return -1;
    // Uses placed as it stands before the calls below. The readers and copyFrom bypass this
    // override, so their entries keep their own flags.
    annotation->showAnchorMark = annotation->hasAnchor && annotation->placed;
    annotation->setVisible(true);
    return ZrObjectVector<ZrAnnotation>::append(annotation);
}

void ZrAnnotationList::displaceLive()
{
    // An annotation that is also in removed stays owned there; a second owner in displaced would
    // delete it twice. When displaceRemoved follows, items is already empty, so it moves over
    // exactly once.
    for (ZrAnnotation *annotation : std::as_const(items))
        if (annotation && !removed.contains(annotation))
            displaced.emplace_back(annotation);
    items.clear();
}

void ZrAnnotationList::displaceRemoved()
{
    for (ZrAnnotation *annotation : std::as_const(removed))
        if (annotation && !items.contains(annotation))
            displaced.emplace_back(annotation);
    removed.clear();
}

void ZrAnnotationList::write(QDataStream &stream) const
{
    // The removed annotations are not saved. The count is cast to qint32 because read expects that
    // width.
    stream << listTag << currentVersion << qint32(items.size());
    for (const ZrAnnotation *annotation : items)
        annotation->write(stream);
    stream << endTag(listTag);
}

void ZrAnnotationList::read(QDataStream &stream)
{
    QString tag;
    stream >> tag;
    if (!ZrStreamChecks::isOk(stream) || tag != listTag)
        return;
    qint8 version = 0;
    stream >> version;
    // Version 1 stops here, while 2 and anything higher go on with this layout.
    if (!ZrStreamChecks::isOk(stream) || version < currentVersion)
        return;
    qint32 count = 0;
    stream >> count;
    if (!ZrStreamChecks::isOk(stream))
        return;
    if (!countFits(stream, count)) {
        ZrStreamChecks::markDamaged(stream);
        return;
    }
    // Comes after the header checks, so a bad tag, version or count leaves the old list in place.
    displaceLive();
    for (qint32 i = 0; i < count; ++i) {
        auto annotation = std::make_unique<ZrAnnotation>();
        // Tried from V5 down to V3, stopping at the first reader that succeeds. An entry that
        // fails is freed by its unique_ptr and never reaches items.
        const bool taken = annotation->readV5(stream) || annotation->readV4(stream)
            || annotation->readTipInfoV3(stream);
        if (!taken || !ZrStreamChecks::isOk(stream)) {
            ZrStreamChecks::markDamaged(stream);
            return;
        }
        items.append(annotation.release());
    }
    QString end;
    stream >> end;
}

// False does not mean the list is unchanged: once the count is accepted the old entries are
// displaced, and a later failure keeps those read so far.
bool ZrAnnotationList::readLegacyBlock(QDataStream &stream, const QString &tag, bool graphRecords)
{
    QString readTag;
    readLegacyString(stream, readTag);
    if (!ZrStreamChecks::isOk(stream) || readTag != tag)
        return false;
    qint16 version = 0;
    readLegacyInt16(stream, version);
    if (!ZrStreamChecks::isOk(stream) || version < firstLegacyVersion)
        return false;
    qint32 count = 0;
    readLegacyInt32(stream, count);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    if (!countFits(stream, count)) {
        ZrStreamChecks::markDamaged(stream);
        return false;
    }
    displaceLive();
    for (qint32 i = 0; i < count; ++i) {
        auto annotation = std::make_unique<ZrAnnotation>();
        if (graphRecords)
            annotation->readGraphAnnotationV3(stream);
        else
            annotation->readV4(stream);
        if (!ZrStreamChecks::isOk(stream)) {
            ZrStreamChecks::markDamaged(stream);
            return false;
        }
        items.append(annotation.release());
    }
    QString end;
    readLegacyString(stream, end);
    return ZrStreamChecks::isOk(stream) && end == endTag(tag);
}

bool ZrAnnotationList::readLegacy(QDataStream &stream)
{
    return readLegacyBlock(stream, listTag, false);
}

bool ZrAnnotationList::readGAnnotationList(QDataStream &stream)
{
    return readLegacyBlock(stream, graphListTag, true);
}

void ZrAnnotationList::copyFrom(const ZrAnnotationList &other)
{
    // Without this, displacing would empty the very lists about to be copied.
    if (&other == this)
        return;
    displaceLive();
    displaceRemoved();
    // Calls the base append because the override would make each copy visible and reset its anchor
    // mark.
    for (const ZrAnnotation *annotation : other.items)
        ZrObjectVector<ZrAnnotation>::append(new ZrAnnotation(*annotation));
    for (const ZrAnnotation *annotation : other.removed)
        removed.append(new ZrAnnotation(*annotation));
}

void ZrAnnotationList::paint(QPainter *painter, double scale)
{
    for (ZrAnnotation *annotation : std::as_const(items))
        annotation->paint(painter, scale);
}

int ZrAnnotationList::indexAt(QPoint point)
{
    // Runs backwards to match paint, which draws later entries on top: if 0 and 2 both cover the
    // point, 2 is returned.
    for (int i = int(items.size()) - 1; i >= 0; --i)
        if (items[i]->hitTest(point))
            return i;
    return -1;
}

void ZrAnnotationList::moveAnnotation(int index, QPoint pressPos, QPoint currentPos)
{
    if (index < 0 || index >= items.size())
        return;
    // A press at (100, 50) and a current position of (130, 40) give an offset of (30, -10).
    items[index]->moveLabelBy(
        double(currentPos.x() - pressPos.x()), double(currentPos.y() - pressPos.y()));
}

void ZrAnnotationList::setSelected(int index, bool selected)
{
    // Lets a caller pass the -1 of indexAt without checking it.
    if (index < 0 || index >= items.size())
        return;
    items[index]->selected = selected;
}

void ZrAnnotationList::clearSelection()
{
    for (ZrAnnotation *annotation : std::as_const(items))
        annotation->selected = false;
}

void ZrAnnotationList::selectAll()
{
    for (ZrAnnotation *annotation : std::as_const(items))
        annotation->selected = true;
}

void ZrAnnotationList::selectInRect(const QRect &rect)
{
    for (ZrAnnotation *annotation : std::as_const(items))
        annotation->selectIfInside(rect);
}

bool ZrAnnotationList::deleteSelected(ZrUndoList *undoList)
{
    // Taken before the loop, which may empty the list; it is true even when nothing was selected.
    const bool any = !items.isEmpty();
    int i = 0;
    while (i < items.size()) {
        ZrAnnotation *annotation = items[i];
        if (!annotation->selected) {
            ++i;
            continue;
        }
        // The record is built while the annotation is still live. Without an undo list the
        // annotation still moves to removed.
        if (undoList)
            undoList->push(new ZrUndoDelete<ZrAnnotation, ZrAnnotationList>(this, annotation));
        removed.append(annotation);
        // The next entry slides into this place, so i stays: removing index 1 of three puts the
        // old index 2 there.
        items.remove(i);
    }
    return any;
}

void ZrAnnotationList::editProperties(int index, ZrOptionsAnnotation *ownerDefaults)
{
    if (index < 0 || index >= items.size())
        return;
    ZrAnnotation copy(*items[index]);
    ZrAnnotation3Properties dialog(&copy, nullptr);
    dialog.loadDefaults(QStringLiteral("Default Annotation Font"));
    if (ZrInteraction::instance().runDialog(&dialog) == QDialog::Accepted) {
        // Assigning into the existing object keeps its address, so other holders of the pointer
        // see the new values.
        ZrAnnotation *live = items[index];
        *live = copy;
        // Assignment keeps the live marker: the flip makes an options-only
        // change show.
        live->options.equationOptions.RefreshToggle = !live->options.equationOptions.RefreshToggle;
    }
    if (dialog.defaultsSaved && ownerDefaults)
        *ownerDefaults = copy.options;
}

QDataStream &operator<<(QDataStream &stream, const ZrAnnotationList &list)
{
    list.write(stream);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, ZrAnnotationList &list)
{
    // A damaged count or entry shows in the stream's state, but a wrong tag returns without
    // marking it.
    list.read(stream);
    return stream;
}
