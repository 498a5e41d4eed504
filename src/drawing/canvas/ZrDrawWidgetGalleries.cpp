// The page's gallery operations: saving the selection as a gallery item
// and choosing the item the gallery-use tool places.
#include "ZrDrawWidget.h"

#include "GADFactory.h"
#include "ZrDrawCollection.h"
#include "ZrFigGallery.h"
#include "ZrGallery.h"
#include "ZrGalleryAddTo.h"
#include "ZrGalleryCollection.h"
#include "ZrGallerySelectDlg.h"
#include "ZrIdRemapTable.h"
#include "ZrInteraction.h"

#include <QDir>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace {
// Points inside a gallery item run from 0 to 1000 along both sides of its rectangle, whatever its
// size on the page.
constexpr double perMille = 1000.0;

// An index without a gallery gives null from value(), and the message then shows an empty path
// along with the collection's last error.
void reportWriteFailure(ZrGalleryCollection *collection, int index)
{
    ZrGallery *gallery = collection->galleries.value(index);
    const QString path = gallery ? gallery->path : QString();
    ZrInteraction::warning(nullptr, QStringLiteral("Zr Draw"),
        QObject::tr("Cannot write file %1:\n%2.")
            .arg(QDir::toNativeSeparators(path), collection->lastError));
}

// Adds the item to gallery i; beeps when it was written.
void addAndBeep(ZrGalleryCollection *collection, ZrFigure *item, int i)
{
    if (collection->addFigureToGallery(item, i))
        ZrInteraction::instance().beep();
    else
        reportWriteFailure(collection, i);
}
} // namespace

// Null when the page has no owner or its owner is another kind of collection. The document keeps
// ownership, so callers must not delete the result.
ZrGalleryCollection *ZrDrawWidget::galleryCollection() const
{
    auto *document = qobject_cast<ZrDrawCollection *>(owner());
    return document ? document->galleries.get() : nullptr;
}

// Copies the selection into a new gallery item made by the given registry; the page's own figures
// are not changed. Figures the registry cannot make are left out. The item's four points are the
// corners of the selection's bounds, starting at the top left and going round by the top right.
ZrFigure *ZrDrawWidget::selectionAsGalleryItem(GADFactory &registry)
{
    auto *item = dynamic_cast<ZrFigGallery *>(registry.create(ToolGalleryUse, 0));
    if (!item)
        return nullptr;
    // QRect::right() and bottom() lie one less than left plus width and top plus height. A
    // rectangle with left 100 and width 401 ends at 500, so the width used below is 400.
    const QRect r = selectionBounds(1);
    const ZrVector corners[] = {ZrVector(r.left(), r.top()), ZrVector(r.right(), r.top()),
        ZrVector(r.right(), r.bottom()), ZrVector(r.left(), r.bottom())};
    for (int i = 0; i < 4; ++i)
        item->points.editPoint(i)->position = corners[i];
    // A flat rectangle divides by 1 along its empty side.
    const double width = std::max(std::abs(corners[1].x - corners[0].x), 1.0);
    // The lower limit of 1 serves the divisions below. The aspect uses the true height, so a
    // horizontal line of width 400 gets the aspect 0.
    const double height = std::max(std::abs(corners[3].y - corners[0].y), 1.0);
    item->aspect = std::abs(corners[0].y - corners[3].y) / width;
    ZrIdRemapTable table;
    for (ZrFigure *figure : std::as_const(selection.items)) {
        if (!figure)
            continue;
        ZrFigure *copy = registry.create(figure->typeCode, fullLineDefaults ? 1 : 0);
        if (!copy)
            continue;
        copy->copyFrom(figure);
        table.add(figure->id, copy->id);
        for (ZrControlPoint &p : copy->points.points) {
            // With the left edge at 200 and a width of 400, a point at x 300 becomes (300 - 200) /
            // 400 * 1000 = 250. The two axes are scaled separately, so the proportions survive
            // only through the item's aspect.
            p.position = ZrVector((p.position.x - corners[0].x) / width * perMille,
                (p.position.y - corners[0].y) / height * perMille);
            p.dirty = true;
        }
        copy->points.changed = true;
        item->children.append(copy);
        ++copy->groupDepth;
        copy->setScale(scale());
    }
    // Needs the complete id table, because a figure may refer to one that was copied after it.
    // Attachments are registered after the ids are changed, or they would name figures of the
    // page, and the recompute comes last, when the links stand.
    for (ZrFigure *child : std::as_const(item->children))
        child->remapIds(&table);
    for (ZrFigure *child : std::as_const(item->children))
        child->registerAttachments(&registry);
    for (ZrFigure *child : std::as_const(item->children))
        child->recompute();
    return item;
}

// With nothing selected it saves the whole page, and that selection stays afterwards. The item is
// built before a dialog opens, so one that is too deeply nested is refused without asking for a
// gallery.
void ZrDrawWidget::saveToGallery()
{
    ZrGalleryCollection *collection = galleryCollection();
    if (!collection)
        return;
    if (selection.items.isEmpty())
        selectAll();
    // The item is this call's; the gallery keeps what it writes.
    GADFactory itemRegistry;
    ZrFigure *item = selectionAsGalleryItem(itemRegistry);
    if (!item)
        return;
    // The item is a group around the selection: one level more than it.
    if (ZrFigGroup::nestingOf(item) > ZrFigGroup::deepestNesting) {
        ZrInteraction::warning(this, QStringLiteral("Zr Draw"),
            tr("A gallery item can hold groups nested at most %1 deep: the figures were not "
               "saved to the gallery.")
                .arg(ZrFigGroup::deepestNesting - 1));
        return;
    }
    // With a user gallery present the user chooses among them; otherwise one has to be created
    // first, and the item goes into the gallery at lastCreated. Cancelling either dialog writes
    // nothing.
    if (collection->userCount >= 1) {
        ZrGalleryAddTo dialog;
        dialog.setCollection(collection);
        if (ZrInteraction::instance().runDialog(&dialog) == QDialog::Accepted)
            addAndBeep(collection, item, dialog.chosenGallery());
        return;
    }
    ZrGalleryCreateDlg dialog;
    if (ZrInteraction::instance().runDialog(&dialog) != QDialog::Accepted)
        return;
    if (!collection->createGallery(dialog.lineEdit->text())) {
        ZrInteraction::warning(nullptr, QStringLiteral("Zr Draw"), collection->lastError);
        return;
    }
    addAndBeep(collection, item, collection->lastCreated);
}

// The answer depends on the collection, not on how the dialog was closed: cancelling still returns
// true if a current figure was set before.
bool ZrDrawWidget::gallerySelect()
{
    ZrGalleryCollection *collection = galleryCollection();
    if (!collection)
        return false;
    ZrGallerySelectDlg dialog;
    dialog.setCollection(collection);
    ZrInteraction::instance().runDialog(&dialog);
    return collection->currentFigureIndex() != -1;
}
