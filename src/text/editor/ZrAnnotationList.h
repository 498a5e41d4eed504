#pragma once

#include "ZrAnnotation.h"
#include "ZrObjectVector.h"

#include <QDataStream>
#include <QPoint>
#include <QRect>

#include <memory>
#include <vector>

class QPainter;
class ZrOptionsAnnotation;
class ZrUndoList;

/// The annotations of a graph: painted, picked, dragged and selected in
/// order (later ones over earlier ones); deleted ones stay in the removed
/// list for undo. The list owns every annotation it has held, live,
/// removed or displaced by a read or a copy, and frees them with itself.
class ZrAnnotationList : public ZrObjectVector<ZrAnnotation>
{
public:
    ZrAnnotationList() = default;
    ~ZrAnnotationList() override;

    /// Shown and placed from now on; the anchor mark shows when the
    /// annotation has an anchor and was placed before. Takes ownership.
    int append(ZrAnnotation *annotation) override;

    /// The current "ZrAnnotationList" block: tag, qint8 version 2, count,
    /// the live annotations, end tag.
    void write(QDataStream &stream) const;
    /// The current block in place of the live list. A wrong tag leaves the
    /// list; a version below 2 stops after it. A count that is negative or
    /// larger than the bytes left, an entry that no reader takes or a stream
    /// that is not Ok marks the stream damaged and stops the block, keeping
    /// the annotations read so far.
    void read(QDataStream &stream);
    /// The block of documents of format 4; false for a wrong tag, a version
    /// below 1, a damaged count or end tag.
    bool readLegacy(QDataStream &stream);
    /// The "ZrGAnnotationList" block of format-3 graph records.
    bool readGAnnotationList(QDataStream &stream);
    /// Copies of the other's live and removed annotations in place of this
    /// list's (which are kept until the list goes).
    void copyFrom(const ZrAnnotationList &other);

    void paint(QPainter *painter, double scale);
    /// The last live annotation hit at the point; -1 for none.
    int indexAt(QPoint point);
    void moveAnnotation(int index, QPoint pressPos, QPoint currentPos);
    void setSelected(int index, bool selected);
    void clearSelection();
    void selectAll();
    void selectInRect(const QRect &rect);
    /// Moves every selected annotation to the removed list, each with a
    /// delete record; true when the list held any annotation.
    bool deleteSelected(ZrUndoList *undoList);
    /// "Annotation Properties" on a copy of live annotation index; accepted,
    /// the copy becomes the annotation (its equation runs laid out anew);
    /// after "Set As Default", accepted or not, the copy's options become
    /// the owner's defaults.
    void editProperties(int index, ZrOptionsAnnotation *ownerDefaults);

private:
    /// Takes the live annotations out of the live list without deleting
    /// them (they stay owned).
    void displaceLive();
    void displaceRemoved();
    bool readLegacyBlock(QDataStream &stream, const QString &tag, bool graphRecords);

    std::vector<std::unique_ptr<ZrAnnotation>> displaced;
};

QDataStream &operator<<(QDataStream &stream, const ZrAnnotationList &list);
QDataStream &operator>>(QDataStream &stream, ZrAnnotationList &list);
