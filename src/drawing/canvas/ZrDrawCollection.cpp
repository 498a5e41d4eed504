/*
 * Wires a drawing document's pages to the panels and passes events both ways. Each page handed to
 * addGraphic goes through connectPage, after which its signals come out again as the document's
 * own. In the other direction, style and graph-tool slots act on currentPage and do nothing when
 * it is null. The widget's size and the wheel arithmetic rest on m_scale and m_zoom, with
 * pageUnits divided by m_scale giving the page's side before zooming. Panels and pages may arrive
 * in either order, so the panel wiring runs from both sides and uses unique connections.
 */
#include "ZrDrawCollection.h"

#include "ZrConstantPanel.h"
#include "ZrGraphToolPanel.h"

#include "GADFactory.h"
#include "ZrDrawWidget.h"
#include "ZrEnvironment.h"
#include "ZrGlobals.h"
#include "ZrNumeric.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QWheelEvent>

#include <cmath>

namespace {
constexpr double pageUnits = ZrDrawWidget::pageUnits;
constexpr int ensureVisibleMargin = 50;
constexpr double scrollStepFactor = 40.0;
} // namespace

void ZrDrawCollection::clearClipboard()
{
    // The list is emptied before the registry frees the copies, so that it never holds pointers to
    // freed figures.
    clipboard.clear();
    clipboardRegistry.releaseAll();
}

ZrDrawCollection::ZrDrawCollection(QWidget *) : galleries(std::make_unique<ZrGalleryCollection>())
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    QSettings settings;
    settings.beginGroup(QStringLiteral("Galleries"));
    // The fallback folders are only passed to load; they are not written back to the settings.
    const QString factory
        = settings
              .value(QStringLiteral("Factory"),
                  QCoreApplication::applicationDirPath() + QStringLiteral("/Galleries/"))
              .toString();
    const QString user = settings
                             .value(QStringLiteral("User"),
                                 userProfileFolder() + QStringLiteral("Zr Draw Galleries/"))
                             .toString();
    settings.endGroup();
    galleries->load(factory, user);
}

ZrDrawCollection::~ZrDrawCollection()
{
    galleries.reset();
    m_graphToolbar.reset();
    m_constantsPanel.reset();
    // A QPointer does not delete its widget, hence the explicit deletes. It reads null once the
    // widget is gone, and deleting null does nothing.
    delete textEditor.data();
    delete annotationToolbar.data();
}

void ZrDrawCollection::addGraphic(ZrGraphicBase *page)
{
    ZrGraphicCollection::addGraphic(page);
    connectPage(page);
}

void ZrDrawCollection::setConstantsPanel(std::unique_ptr<ZrConstantPanel> panel)
{
    // The assignment destroys any earlier panel, and Qt drops that panel's connections with it.
    // With a null panel the loop below connects nothing.
    m_constantsPanel = std::move(panel);
    for (ZrGraphicBase *graphic : graphics())
        if (auto *page = qobject_cast<ZrDrawWidget *>(graphic))
            connectConstantsPanel(page);
}

void ZrDrawCollection::setGraphToolbar(std::unique_ptr<ZrGraphToolPanel> toolbar)
{
    m_graphToolbar = std::move(toolbar);
    // The toolbar is connected to the document, not to a page, so a page change needs no rewiring:
    // the slots look up the current page when they run.
    ZrGraphToolPanel *bar = m_graphToolbar.get();
    if (!bar)
        return;
    using P = ZrGraphToolPanel;
    using D = ZrDrawCollection;
    connect(bar, &P::graphToolbarEditFunctions, this, &D::graphEdit, Qt::UniqueConnection);
    connect(bar, &P::graphToolbarSelect, this, &D::graphSelect, Qt::UniqueConnection);
    connect(bar, &P::graphToolbarTable, this, &D::graphTable, Qt::UniqueConnection);
    connect(bar, &P::graphToolbarMarkedPoint, this, &D::graphMarkedPoint, Qt::UniqueConnection);
    connect(bar, &P::graphToolbarIntegral, this, &D::graphIntegral, Qt::UniqueConnection);
    connect(bar, &P::graphToolbarTangentLine, this, &D::graphTangentLine, Qt::UniqueConnection);
    connect(bar, &P::graphToolbarZoom, this, &D::graphZoom, Qt::UniqueConnection);
}

void ZrDrawCollection::syncGraphToolbar()
{
    ZrDrawWidget *page = currentPage();
    if (m_graphToolbar && page)
        m_graphToolbar->setTool(page->graphTool);
}

// May be called repeatedly for one page, as when it is added and a panel is installed later:
// Qt::UniqueConnection keeps a second call from making each slot run twice.
void ZrDrawCollection::connectConstantsPanel(ZrDrawWidget *page)
{
    if (!m_constantsPanel || !page)
        return;
    ZrConstantPanel *panel = m_constantsPanel.get();
    connect(panel, &ZrConstantPanel::constantChanged, page, &ZrDrawWidget::constantChanged,
        Qt::UniqueConnection);
    connect(panel, &ZrConstantPanel::editStarted, page, &ZrDrawWidget::constantEditStarted,
        Qt::UniqueConnection);
    connect(panel, &ZrConstantPanel::editFinished, page, &ZrDrawWidget::constantEditFinished,
        Qt::UniqueConnection);
}

void ZrDrawCollection::connectPage(ZrGraphicBase *graphic)
{
    // This relay serves every kind of graphic; the connections after the cast need a ZrDrawWidget.
    connect(graphic, &ZrGraphicBase::uiMovingFocus, this, &ZrGraphicCollection::movingFocus,
        Qt::UniqueConnection);
    auto *page = qobject_cast<ZrDrawWidget *>(graphic);
    if (!page)
        return;
    // A page read into another document first (opening, merging) met no panel.
    connectConstantsPanel(page);
    connect(page, &ZrDrawWidget::toolChanged, this, &ZrDrawCollection::updateTool,
        Qt::UniqueConnection);
    connect(page, &ZrDrawWidget::transientPropertiesChanged, this,
        &ZrDrawCollection::updateTransients, Qt::UniqueConnection);
    connect(page, &ZrDrawWidget::selectionChanged, this, &ZrDrawCollection::updateSelection,
        Qt::UniqueConnection);
    connect(page, &ZrDrawWidget::changeCursor, this, &ZrDrawCollection::changeCursor,
        Qt::UniqueConnection);
}

void ZrDrawCollection::setCurrent(int index)
{
    ZrGraphicCollection::setCurrent(index);
    // Marking follows the base call because it compares the pages with currentGraphic.
    markCurrentPage();
}

void ZrDrawCollection::changeSelection(ZrGraphicBase *page)
{
    ZrGraphicCollection::changeSelection(page);
    markCurrentPage();
}

// Rewrites the flag on every page, so the page left behind loses it; with no current graphic, all
// pages end up unmarked.
void ZrDrawCollection::markCurrentPage()
{
    const ZrGraphicBase *current = currentGraphic();
    for (ZrGraphicBase *graphic : graphics()) {
        if (auto *page = qobject_cast<ZrDrawWidget *>(graphic))
            page->isCurrentPage = graphic == current;
    }
}

ZrDrawWidget *ZrDrawCollection::currentPage() const
{
    return qobject_cast<ZrDrawWidget *>(currentGraphic());
}

void ZrDrawCollection::setZoom(double zoom)
{
    ZrGraphicCollection::setZoom(zoom);
    // Uses m_zoom as it stands after the base call, not the argument. If pageUnits / m_scale were
    // 1000, a zoom of 1.5 would give a side of 1500 pixels.
    const int n = truncatedToInt(pageUnits / m_scale * m_zoom);
    setFixedSize(n, n);
    for (ZrGraphicBase *graphic : graphics())
        graphic->setFixedSize(n, n);
}

void ZrDrawCollection::setScale(double scale)
{
    if (unitScale)
        scale = 1.0;
    m_scale = scale;
    for (ZrGraphicBase *graphic : graphics()) {
        graphic->setScale(scale);
        // The page rectangle leaves zoom out: a scale of 2 halves its side. The document's own
        // fixed size is not touched here; setZoom works it out from m_scale.
        const int m = truncatedToInt(pageUnits / scale);
        graphic->setPageRect(QRect(0, 0, m, m));
    }
}

void ZrDrawCollection::updateTool(ZrDrawTool tool)
{
    emit toolChanged(tool);
}

// Copies the document's zoom to the global and the settings; updateWidgetZoom goes the other way,
// from the global to the document.
void ZrDrawCollection::updateTransientZoom()
{
    gCurrentZoom = m_zoom;
    QSettings settings;
    settings.setValue(QStringLiteral("Current/Zoom"), gCurrentZoom);
}

void ZrDrawCollection::updateWidgetZoom()
{
    setZoom(gCurrentZoom);
}

void ZrDrawCollection::updateTransients()
{
    emit transientPropertiesChanged();
}

void ZrDrawCollection::updateSelection()
{
    emit selectionChanged();
}

// Like the five slots after it, carries no value: it only tells the current page to apply the
// style.
void ZrDrawCollection::lineColorChanged()
{
    if (ZrDrawWidget *page = currentPage())
        page->applyLineColor();
}

void ZrDrawCollection::lineStyleChanged()
{
    if (ZrDrawWidget *page = currentPage())
        page->applyLineStyle();
}

void ZrDrawCollection::lineThicknessChanged()
{
    if (ZrDrawWidget *page = currentPage())
        page->applyLineThickness();
}

void ZrDrawCollection::fillStyleChanged()
{
    if (ZrDrawWidget *page = currentPage())
        page->applyFillStyle();
}

void ZrDrawCollection::fillColorChanged()
{
    if (ZrDrawWidget *page = currentPage())
        page->applyFillColor();
}

void ZrDrawCollection::fillTransparencyChanged()
{
    if (ZrDrawWidget *page = currentPage())
        page->applyFillTransparency();
}

void ZrDrawCollection::graphEdit()
{
    if (ZrDrawWidget *page = currentPage())
        page->graphEdit();
}

// Only stores the number; nothing is repainted or signalled here. The slots below must use the
// numbers ZrGraphToolPanel::setTool understands, since syncGraphToolbar hands it this same field.
void ZrDrawCollection::setCurrentGraphTool(int graphTool)
{
    if (ZrDrawWidget *page = currentPage())
        page->graphTool = graphTool;
}

void ZrDrawCollection::graphSelect()
{
    setCurrentGraphTool(0);
}

void ZrDrawCollection::graphTable()
{
    setCurrentGraphTool(6);
}

void ZrDrawCollection::graphMarkedPoint()
{
    setCurrentGraphTool(5);
}

void ZrDrawCollection::graphIntegral()
{
    setCurrentGraphTool(1);
}

void ZrDrawCollection::graphTangentLine()
{
    setCurrentGraphTool(4);
}

void ZrDrawCollection::graphZoom()
{
    setCurrentGraphTool(3);
}

void ZrDrawCollection::update()
{
    // The qualified call matters: a plain update() would call this override again without end.
    QWidget::update();
}

void ZrDrawCollection::wheelEvent(QWheelEvent *event)
{
    QScrollArea *area = scrollArea;
    const QPointF at = event->position();
    const double pageX = truncatedToInt(at.x() * m_scale / m_zoom);
    const double pageY = truncatedToInt(at.y() * m_scale / m_zoom);
    // The pointer's place is kept as a fraction of the page, which a zoom change leaves alone. At
    // scale 2 and zoom 1.5, x = 300 is page position 400; after zooming to 3 the same spot lies at
    // about 3 * 400 / 2 = 600.
    const double rx = pageX / pageUnits;
    const double ry = pageY / pageUnits;
    const int delta = event->angleDelta().y();
    if (event->modifiers() & Qt::ControlModifier) {
        if (!area)
            return;
        // The document does not change its zoom itself. The lines below read m_zoom again, so the
        // receiver must have set the new zoom by the time the signal returns for the view to
        // follow the pointer.
        if (delta > 0)
            emit incZoom();
        else
            emit decZoom();
        const int x = truncatedToInt(m_zoom * pageUnits * rx / m_scale);
        const int y = truncatedToInt(m_zoom * pageUnits * ry / m_scale);
        area->ensureVisible(x, y, ensureVisibleMargin, ensureVisibleMargin);
    } else {
        if (!area)
            return;
        QScrollBar *bar = area->verticalScrollBar();
        const int maximum = bar->maximum();
        // The logarithm is zero at 1 and not finite at 0, so such short ranges are not scrolled.
        // Steps grow slowly with the range: about 27 for a maximum of 2 and 276 for 1000. setValue
        // clamps at both ends.
        if (maximum > 1) {
            const int step = truncatedToInt(scrollStepFactor * std::log(double(maximum)));
            bar->setValue(delta > 0 ? bar->value() - step : bar->value() + step);
        }
    }
    update();
}
