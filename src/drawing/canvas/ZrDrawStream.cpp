// The page and document blocks of a drawing file: the current format, the
// two older single-page generations, and the wiring of the figures read.
#include "ZrDrawCollection.h"
#include "ZrDrawWidget.h"

#include "GADFactory.h"
#include "ZrFigure.h"
#include "ZrGlobals.h"
#include "ZrIdRemapTable.h"
#include "ZrInteraction.h"
#include "ZrLegacyArchive.h"
#include "ZrPaintReadMemo.h"
#include "ZrReadingContext.h"
#include "ZrSaveCheck.h"
#include "ZrSettingsGroup.h"
#include "ZrStreamChecks.h"
#include "ZrUndoFigureStates.h"
#include "ZrUndoList.h"

#include <QDataStream>
#include <QIODevice>

namespace {
const QString pageTag = QStringLiteral("ZrDrawWidget");
const QString documentTag = QStringLiteral("ZrDrawCollection");
constexpr quint8 pageVersion = 6;
// Version 5 pages carry no thumbnail fields.
constexpr quint8 oldestPageVersion = 5;
constexpr quint8 thumbnailPageVersion = 6;
constexpr quint8 documentVersion = 1;
// Thumbnails are drawn at the film strip's size; a larger stored one is damage.
constexpr int largestThumbnailSide = 1024;
// A page block holds at least its tag and version.
constexpr qint64 smallestPageBytes = 29;
// Files up to 5.8 attached points to circles by kind 1 where kind 0 is meant.
constexpr int circleConversionMajor = 5;
constexpr int circleConversionLastMinor = 8;
// The legacy single-page blocks keep their contents behind these versions.
constexpr qint16 firstFullD4Version = 2;
constexpr qint16 firstFullD3Version = 1;

QString closingTag(const QString &tag)
{
    return QStringLiteral("/%1/").arg(tag);
}

bool isCircleCode(int code)
{
    return code >= ToolCircleCentreRadius && code <= ToolCircleBoundingRect;
}

// Rewinds the device, clears the status and looks for a legacy record.
bool findLegacyRecord(QDataStream &stream, const QString &tag)
{
    stream.resetStatus();
    if (!stream.device() || !stream.device()->seek(0))
        return false;
    return seekLegacyRecord(stream, tag, true);
}
} // namespace

bool ZrDrawWidget::write(QDataStream &stream, ZrDrawWidget *page, ZrSaveCheck *check)
{
    if (!page)
        return false;
    stream << pageTag << pageVersion;
    QIODevice *device = check ? stream.device() : nullptr;
    ZrSaveCheck::PageLayout *layout = device ? &check->addPage(page) : nullptr;
    if (layout) {
        layout->version = pageVersion;
        layout->gridStart = device->pos();
    }
    page->grid.write(stream);
    if (layout)
        layout->gridEnd = device->pos();
    page->figures.write(stream, layout ? &layout->entries : nullptr);
    if (layout)
        layout->tailStart = device->pos();
    page->markConstantsInUse();
    page->constants.write(stream);
    stream << page->lastPointName;
    const bool hasThumbnail = page->m_thumbnail && !page->m_thumbnail->isNull();
    stream << hasThumbnail;
    if (hasThumbnail)
        stream << *page->m_thumbnail;
    stream << closingTag(pageTag);
    if (layout)
        layout->end = device->pos();
    return true;
}

bool ZrDrawWidget::read(QDataStream &stream, ZrDrawWidget *page)
{
    if (!page || !ZrStreamChecks::isOk(stream))
        return false;
    if (documentFormatVersion == 4)
        return page->readD4(stream) && ZrStreamChecks::isOk(stream);
    if (documentFormatVersion == 3)
        return page->readD3(stream) && ZrStreamChecks::isOk(stream);
    QString tag;
    quint8 version = 0;
    stream >> tag >> version;
    // A page block that is not one leaves the document's stream unreadable.
    if (tag != pageTag || version < oldestPageVersion) {
        ZrStreamChecks::markDamaged(stream);
        return false;
    }
    // A refused embedded block does not stop the page; damage does.
    page->grid.readV5(stream);
    page->figures.readV5(stream, page->figureRegistry);
    if (!readPageTail(stream, version, page->constants, page->lastPointName, page->m_thumbnail))
        return false;
    page->wireReadFigures(gFileMajorVersion == circleConversionMajor
        && gFileMinorVersion <= circleConversionLastMinor);
    return true;
}

bool ZrDrawWidget::readPageTail(QDataStream &stream, quint8 version, ZrConstantSet &constants,
    QString &lastPointName, std::unique_ptr<QImage> &thumbnail)
{
    constants.read(stream);
    stream >> lastPointName;
    if (!ZrStreamChecks::isOk(stream))
        return false;
    if (version >= thumbnailPageVersion) {
        bool hasThumbnail = false;
        stream >> hasThumbnail;
        if (hasThumbnail) {
            if (!ZrStreamChecks::imageFits(stream, largestThumbnailSide, largestThumbnailSide))
                return false;
            auto image = std::make_unique<QImage>();
            stream >> *image;
            if (ZrStreamChecks::isOk(stream))
                thumbnail = std::move(image);
        }
    }
    QString closing;
    stream >> closing;
    return ZrStreamChecks::isOk(stream);
}

bool ZrDrawWidget::readD4(QDataStream &stream)
{
    QString tag;
    readLegacyString(stream, tag);
    if (tag != QStringLiteral("ZrD4"))
        return false;
    qint16 version = 0;
    readLegacyInt16(stream, version);
    if (version >= firstFullD4Version) {
        readLegacyGrid(stream);
        figures.readV4(stream, figureRegistry);
        constants.readV4(stream);
        readLegacyString(stream, lastPointName);
    }
    wireReadFigures(false);
    return true;
}

bool ZrDrawWidget::readD3(QDataStream &stream)
{
    QString tag;
    readLegacyString(stream, tag);
    if (tag != QStringLiteral("ZrD3"))
        return false;
    qint16 version = 0;
    readLegacyInt16(stream, version);
    if (version >= firstFullD3Version) {
        readLegacyGrid(stream);
        figures.readV3(stream, figureRegistry);
        constants.readV3(stream);
    }
    wireReadFigures(false);
    return true;
}

void ZrDrawWidget::readLegacyGrid(QDataStream &stream)
{
    QString sizeText;
    bool isometric = false;
    readLegacyString(stream, sizeText);
    readLegacyBool8(stream, isometric);
    if (!ZrStreamChecks::isOk(stream))
        return;
    grid.setSizeText(sizeText);
    grid.type = isometric ? ZrGrid::Isometric : ZrGrid::Square;
    grid.dirty = true;
}

void ZrDrawWidget::wireReadFigures(bool convertCircleAttachments)
{
    GADFactory &registry = figureRegistry;
    ZrIdRemapTable table;
    table.keepsDirectionKinds = true;
    for (ZrFigure *figure : std::as_const(figures.items)) {
        if (!figure)
            continue;
        figure->addToIdMap(&registry, &table, figure->id);
        figure->setConstantSet(&constants);
        connect(figure, &ZrFigure::needUpdate, this, &ZrDrawWidget::updateAll);
        connect(figure, qOverload<ZrAnnotation>(&ZrFigure::addAnnotation), this,
            qOverload<ZrAnnotation>(&ZrDrawWidget::addAnnotation));
        connectNorth(figure);
    }
    for (ZrFigure *figure : std::as_const(figures.items))
        if (figure)
            figure->remapIds(&table);
    for (ZrFigure *figure : std::as_const(figures.items)) {
        if (!figure)
            continue;
        for (ZrControlPoint &point : figure->points.points) {
            if (!point.hasAttachment())
                continue;
            ZrAttachment &record = *point.attachmentRecord;
            const ZrFigure *first = registry.figureAt(record.firstFigureId);
            if (convertCircleAttachments && first && isCircleCode(first->typeCode)
                && record.kind == ZrAttachmentKind::OnFigure)
                record.kind = ZrAttachmentKind::None;
        }
        figure->registerAttachments(&registry);
    }
    // Figures built from others (angle marks) find them only now that the
    // ids are rewritten: in page order, so that a mark follows its lines.
    for (ZrFigure *figure : std::as_const(figures.items)) {
        if (!figure)
            continue;
        figure->isValid();
        figure->recompute();
        figure->settleLayout();
    }
    // The page as read is settled: the first edit's record then holds the
    // followers it moves with their states from before it, as on a page
    // drawn in the session, and the first paint solves none of them again.
    // A figure is as read until something changes it: the states are taken
    // just before the first edit (`holdSettledStates`).
    settledStates = std::make_unique<ZrPageStates>();
    statesPending = true;
    if (const ZrUndoList *list = undoList())
        settledGroups = list->recordedGroups();
}

bool ZrDrawCollection::write(QDataStream &stream, ZrDrawCollection *document, ZrSaveCheck *check)
{
    if (!document)
        return false;
    QVector<ZrDrawWidget *> pages;
    for (ZrGraphicBase *graphic : document->graphics())
        if (auto *page = qobject_cast<ZrDrawWidget *>(graphic))
            pages.append(page);
    stream << documentTag << documentVersion << qint32(pages.size());
    if (check)
        check->startWrite();
    for (ZrDrawWidget *page : std::as_const(pages))
        ZrDrawWidget::write(stream, page, check);
    const ZrGraphicBase *current = document->currentGraphic();
    stream << qint32(current
            ? pages.indexOf(const_cast<ZrDrawWidget *>(qobject_cast<const ZrDrawWidget *>(current)))
            : -1);
    stream << closingTag(documentTag);
    return true;
}

bool ZrDrawCollection::read(QDataStream &stream, ZrDrawCollection *document)
{
    if (!document || !ZrStreamChecks::isOk(stream))
        return false;
    // Every figure read takes its family's defaults first; most share a few
    // pens and brushes.
    const ZrSettingsGroup::KeptValues keptDefaults;
    const ZrPaintReadMemo keptPaint;
    QString tag;
    stream >> tag;
    if (tag != documentTag)
        return document->readLegacyPage(stream);
    quint8 version = 0;
    qint32 count = 0;
    stream >> version;
    if (!ZrStreamChecks::isOk(stream) || version == 0)
        return false;
    stream >> count;
    if (!ZrStreamChecks::isOk(stream)
        || !ZrStreamChecks::countFits(stream, count, smallestPageBytes))
        return false;
    // The pages are read apart and take the document's place only when
    // every one of them reads: a damaged file changes nothing.
    std::vector<std::unique_ptr<ZrDrawWidget>> read;
    for (qint32 i = 0; i < count && ZrStreamChecks::isOk(stream); ++i) {
        auto page = std::make_unique<ZrDrawWidget>(document);
        if (!ZrDrawWidget::read(stream, page.get()))
            break;
        read.push_back(std::move(page));
    }
    qint32 current = -1;
    QString closing;
    stream >> current >> closing;
    if (!ZrStreamChecks::isOk(stream))
        return false;
    document->m_graphics.clear();
    document->m_currentIndex = -1;
    for (std::unique_ptr<ZrDrawWidget> &page : read)
        document->addGraphic(page.release());
    if (current == -1) {
        document->m_currentIndex = -1;
    } else if (current >= 0 && current < document->count()) {
        document->setCurrent(current);
        document->changeSelection(document->graphics().at(current));
    }
    return true;
}

bool ZrDrawCollection::readLegacyPage(QDataStream &stream)
{
    int generation = 0;
    if (findLegacyRecord(stream, QStringLiteral("ZrD4"))) {
        generation = 4;
    } else if (findLegacyRecord(stream, QStringLiteral("ZrD3"))) {
        generation = 3;
    } else {
        if (findLegacyRecord(stream, QStringLiteral("ZrD2")))
            ZrInteraction::warning(this, QStringLiteral("Load Error"),
                QStringLiteral("Zr Draw 5 cannot load Zr Draw 2 files.\n"
                               "Load this image into Zr Draw 3 or Zr Draw 4 and save it.\n"
                               "This will convert the file and allow Zr Draw 5 to load it"));
        return false;
    }
    documentFormatVersion = generation;
    currentFormatReading = false;
    auto page = std::make_unique<ZrDrawWidget>(this);
    if (!ZrDrawWidget::read(stream, page.get()))
        return false;
    m_graphics.clear();
    m_currentIndex = -1;
    addGraphic(page.release());
    setCurrent(0);
    changeSelection(currentGraphic());
    return true;
}
