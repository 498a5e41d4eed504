/*
 * Makes figures by type code and owns them, giving each an id by which it can be found again.
 * Types are registered in one table shared by all factories; create() builds a figure from its
 * entry, and registerFigure() takes over one made elsewhere. Both end in append(), which keeps the
 * list and the reverse lookup from figure to id in step.
 */
#include "GADFactory.h"

#include "ZrFigure.h"

#include <array>

GADFactory gFigureRegistry(1000);

namespace {
std::array<GADFactory::Entry, GADFactory::typeCodeCount> &typeTable()
{
    // Built on first use, so a registration that runs during static initialisation finds the table
    // ready.
    static std::array<GADFactory::Entry, GADFactory::typeCodeCount> table;
    return table;
}

bool inTable(int typeCode)
{
    return typeCode >= 0 && typeCode < GADFactory::typeCodeCount;
}
} // namespace

GADFactory::GADFactory(int reserved)
{
    figures.reserve(size_t(qMax(reserved, 0)));
    ids.reserve(qMax(reserved, 0));
}

GADFactory::~GADFactory()
{
    clear();
}

bool GADFactory::registerType(int typeCode, Entry entry)
{
    if (!inTable(typeCode))
        return false;
    // Registering a code again replaces its earlier entry.
    typeTable()[size_t(typeCode)] = std::move(entry);
    return true;
}

bool GADFactory::hasType(int typeCode)
{
    return inTable(typeCode) && bool(typeTable()[size_t(typeCode)].construct);
}

ZrFigure *GADFactory::create(int typeCode, int option)
{
    if (!hasType(typeCode))
        return nullptr;
    const Entry &entry = typeTable()[size_t(typeCode)];
    std::unique_ptr<ZrFigure> figure = entry.construct();
    if (!figure)
        return nullptr;
    if (entry.familyStep)
        entry.familyStep(figure.get(), option);
    // The entry's brush and pen flags come after the family step, so they win over a style it has
    // set.
    if (figure->style) {
        if (entry.noBrush)
            figure->style->brush.setStyle(Qt::NoBrush);
        if (entry.noPen)
            figure->style->pen.pen.setStyle(Qt::NoPen);
    }
    figure->typeCode = entry.storedCode;
    figure->id = size();
    // The id and factory are in place before initialize() runs.
    figure->factory = this;
    figure->initialize();
    ZrFigure *made = figure.get();
    append(std::move(figure));
    return made;
}

ZrFigure *GADFactory::figureAt(int id) const
{
    if (id < firstId || id >= size())
        return nullptr;
    // Ids count on from firstId: when that is 40, id 42 lies at index 2. Ids given out before the
    // last release are below firstId and give null.
    return figures[size_t(id - firstId)].get();
}

int GADFactory::registerFigure(ZrFigure *figure)
{
    if (!figure)
        return -1;
    figure->factory = this;
    const auto held = ids.constFind(figure);
    // A figure already held returns its old id; a second owner would delete it twice.
    if (held != ids.constEnd()) {
        figure->id = held.value();
        return figure->id;
    }
    figure->id = size();
    return append(std::unique_ptr<ZrFigure>(figure));
}

int GADFactory::append(std::unique_ptr<ZrFigure> figure)
{
    const int id = size();
    // The pointer is noted before the move below empties `figure`.
    ids.insert(figure.get(), id);
    figures.push_back(std::move(figure));
    return id;
}

void GADFactory::clear()
{
    releaseAll();
    // Unlike releaseAll() alone, this starts the ids from 0 again, so an old id may then name a
    // new figure.
    firstId = 0;
}

void GADFactory::releaseAll()
{
    const int next = size();
    // A figure's destructor may still look its attachments up here.
    for (std::unique_ptr<ZrFigure> &figure : figures) {
        // The figure leaves the lookup before it is destroyed, while the list keeps its length and
        // firstId its value until the loop ends, so ids still lead to the right slots from within
        // destructors.
        if (figure)
            ids.remove(figure.get());
        figure.reset();
    }
    figures.clear();
    ids.clear();
    firstId = next;
}

int GADFactory::placementStyle(int typeCode)
{
    // Codes outside 0 to 65 give 11, whereas a code inside the range without a case of its own,
    // such as 1, gives 0.
    if (typeCode < 0 || typeCode >= 66)
        return 11;
    switch (typeCode) {
    case 0:
        return 1;
    case 12:
        return 2;
    case 53:
        return 3;
    case 48:
        return 4;
    case 28:
    case 39:
        return 5;
    case 29:
        return 6;
    case 3:
    case 10:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
    case 41:
    case 42:
    case 44:
    case 45:
    case 46:
    case 47:
    case 49:
        return 8;
    case 40:
        return 9;
    case 19:
    case 36:
        return 10;
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
        return 12;
    case 27:
        return 13;
    default:
        return 0;
    }
}
