#pragma once

#include "GADFigureLookup.h"

#include <QHash>

#include <functional>
#include <memory>
#include <vector>

class ZrFigure;

/// The figure factory and registry. `create` makes a figure of a type code
/// (a `ZrDrawTool` number) from the registration table that each figure
/// library fills through its registration function, and registers it. The
/// registry owns every figure it holds and frees them when it is cleared or
/// destroyed: each page, the document's clipboard and each gallery has one
/// of its own. A figure's id is its index here; `releaseAll` frees every
/// figure without giving their ids again, so a stale id finds no figure.
class GADFactory : public GADFigureLookup
{
public:
    /// What `create` does for one type code.
    struct Entry
    {
        /// A complete figure of the code's class (points, family, style
        /// record, shape).
        std::function<std::unique_ptr<ZrFigure>()> construct;
        /// The family's step after construction (line defaults, equation
        /// mode, smoothing flag...), given the line option; may be empty.
        std::function<void(ZrFigure *figure, int option)> familyStep;
        /// The figure's `typeCode`.
        int storedCode = 0;
        /// Brush style NoBrush, pen style NoPen, overriding the family.
        bool noBrush = false;
        bool noPen = false;
    };

    /// Type codes 0 to 69 can have an entry.
    static constexpr int typeCodeCount = 70;

    explicit GADFactory(int reserved = 0);
    GADFactory(const GADFactory &) = delete;
    GADFactory &operator=(const GADFactory &) = delete;
    /// Deletes every figure (`clear`).
    virtual ~GADFactory();

    /// Enters (or replaces) the entry of a type code in the table shared by
    /// every registry; codes outside 0 to 69 are refused (false).
    static bool registerType(int typeCode, Entry entry);
    static bool hasType(int typeCode);

    /// A new registered figure of the code, or null (nothing registered)
    /// for a code without an entry. option is the line option of codes 1
    /// to 5; other codes ignore it.
    ZrFigure *create(int typeCode, int option);
    /// Registry entry id; null for a negative id or one past the end.
    ZrFigure *figureAt(int id) const override;
    /// A registered figure's id becomes its index; a figure not yet held is
    /// appended and from then on owned by the registry. Sets the figure's
    /// `factory`. Answers the id (-1 for null).
    int registerFigure(ZrFigure *figure);
    /// Deletes every figure in index order and empties the registry; ids
    /// start again from 0 (a scratch registry's reuse).
    void clear();
    /// Deletes every figure in index order; the next id is the one after
    /// the last given, so no id is given twice.
    void releaseAll();
    /// One past the last id given.
    int size() const { return firstId + int(figures.size()); }
    /// The figures held now.
    int liveCount() const { return int(ids.size()); }
    /// Whether the registry holds the figure (by address: the figure is not
    /// read).
    bool holds(const ZrFigure *figure) const { return ids.contains(figure); }

    /// How the page places a new figure of the code with the mouse.
    static int placementStyle(int typeCode);

private:
    int append(std::unique_ptr<ZrFigure> figure);

    /// The id of figures[0]: the ids before it were released by `releaseAll`.
    int firstId = 0;
    std::vector<std::unique_ptr<ZrFigure>> figures;
    /// Figure to id, so that registering never scans.
    QHash<const ZrFigure *, int> ids;
};

/// The registry of figures made apart from any page, clipboard or gallery
/// (tests, tools that build a figure alone); room for 1000 figures reserved.
/// The program's documents never use it. Clear it before the application
/// object goes: figures hold fonts and images.
extern GADFactory gFigureRegistry;
