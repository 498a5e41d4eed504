#pragma once

#include "ZrConstantSet.h"
#include "ZrDrawTool.h"
#include "ZrFigureVector.h"
#include "ZrGalleryCollection.h"
#include "ZrGraphicCollection.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QDataStream;
class QWheelEvent;
class ZrConstantPanel;
class ZrGraphToolPanel;
class ZrDrawWidget;
class ZrSaveCheck;

/// The open drawing document: its pages, one current, the figure
/// clipboard they share; relays the pages' signals to the main window,
/// applies the current style to the current page and zooms or scrolls on
/// the wheel. The pages are not owned (each page owns its figures); the
/// clipboard's copies are the document's, in a registry of their own.
class ZrDrawCollection : public ZrGraphicCollection
{
    Q_OBJECT

public:
    /// The main window is not the Qt parent: the document has none.
    explicit ZrDrawCollection(QWidget *window = nullptr);
    ~ZrDrawCollection() override;

    void addGraphic(ZrGraphicBase *page) override;
    void connectPage(ZrGraphicBase *page);
    void setCurrent(int index) override;
    void setZoom(double zoom) override;
    void setScale(double scale) override;

    /// The current page, or null.
    ZrDrawWidget *currentPage() const;

    /// Installs the constants panel (owned from now on; null removes it)
    /// and connects its constantChanged() to every page's.
    void setConstantsPanel(std::unique_ptr<ZrConstantPanel> panel);
    ZrConstantPanel *constantsPanel() const { return m_constantsPanel.get(); }
    /// Connects the panel's constantChanged() to the page's slot, once.
    void connectConstantsPanel(ZrDrawWidget *page);
    /// Installs the graph toolbar (owned from now on; null removes it) and
    /// connects its seven signals to the graph slots.
    void setGraphToolbar(std::unique_ptr<ZrGraphToolPanel> toolbar);
    ZrGraphToolPanel *graphToolbar() const { return m_graphToolbar.get(); }
    /// The graph toolbar checks the current page's graph tool.
    void syncGraphToolbar();

    /// Writes the document block: every page, then the current index. True.
    /// With a check, notes where the pages' blocks lie for its read-back.
    static bool write(
        QDataStream &stream, ZrDrawCollection *document, ZrSaveCheck *check = nullptr);
    /// Reads a document block, or an older single-page file, in place of
    /// the document's pages (which are not deleted: pages are the window's).
    /// True when a document was read; false, with the document unchanged,
    /// for a refused "ZrD2" file, a stream with no known tag or a damaged
    /// one. Each page read owns the figures read into it; the pages of a
    /// refused read go, and their figures with them.
    static bool read(QDataStream &stream, ZrDrawCollection *document);

    /// Empties the clipboard and frees its copies.
    void clearClipboard();

    /// The constants the clipboard's copies are given: the copied page's
    /// as they were at the copy, held apart from any page.
    ZrConstantSet clipboardConstants;
    /// Owns the clipboard's copies; cleared whenever its content is
    /// replaced.
    GADFactory clipboardRegistry;
    ZrFigureVector clipboard;
    /// The galleries, scanned at construction from the folders of the
    /// settings group "Galleries".
    std::unique_ptr<ZrGalleryCollection> galleries;
    /// The in-place text editor and annotation toolbar, installed by the
    /// program (or a test); owned: deleted with the document unless a
    /// toolbar that hosts them has deleted them first.
    QPointer<QWidget> textEditor;
    QPointer<QWidget> annotationToolbar;

signals:
    void toolChanged(ZrDrawTool tool);
    void transientPropertiesChanged();
    void selectionChanged();
    void incZoom();
    void decZoom();
    void showTextEditor();
    void hideTextEditor();
    void showGraphEditor();
    void hideGraphEditor();
    void showAnnotationToolbar();
    void hideAnnotationToolbar();
    void changeCursor(int cursor);

public slots:
    void updateTool(ZrDrawTool tool);
    void updateTransientZoom();
    void updateWidgetZoom();
    void updateTransients();
    /// Relays a page's selectionChanged(); the base signal of the same
    /// name announces a change of the current page.
    void updateSelection();
    void lineColorChanged();
    void lineStyleChanged();
    void lineThicknessChanged();
    void fillStyleChanged();
    void fillColorChanged();
    void fillTransparencyChanged();
    void graphEdit();
    void graphSelect();
    void graphTable();
    void graphMarkedPoint();
    void graphIntegral();
    void graphTangentLine();
    void graphZoom();
    void update() override;
    void changeSelection(ZrGraphicBase *page) override;

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    /// The single page of a "ZrD4" or "ZrD3" file; "ZrD2" files are refused
    /// with a warning.
    bool readLegacyPage(QDataStream &stream);
    void markCurrentPage();

    /// The panel of the constants a, b, c, d and m; null until the program
    /// installs one.
    std::unique_ptr<ZrConstantPanel> m_constantsPanel;
    /// The graph editor's tool buttons; null until the program installs one.
    std::unique_ptr<ZrGraphToolPanel> m_graphToolbar;
    void setCurrentGraphTool(int graphTool);
};
