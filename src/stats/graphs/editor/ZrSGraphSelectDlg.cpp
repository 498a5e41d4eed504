/*
 * Builds the graph type picker from one table whose rows give a button its group, cell, icon, slot
 * and type number. Releasing a button runs its slot, which hands a fixed number to choose(); that
 * stores it in selectedType and has updateButtons() set the checked state of the buttons again.
 * The selection therefore lives in selectedType and the buttons only mirror it. Code that changes
 * selectedType or wholeGraphTypesEnabled directly must call updateButtons() afterwards, or the
 * dialog keeps showing the old state.
 */
#include "ZrSGraphSelectDlg.h"

#include "ZrImageUtilities.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
// Sizes in pixels: a 48 pixel icon in a 64 pixel square leaves 8 pixels on each side for the
// checked frame.
constexpr int buttonSide = 64;
constexpr int iconSide = 48;
constexpr int groupPoints = 15;

// The values index the grids array in the constructor, so they must stay 0, 1 and 2.
enum Group { Univariate, Bivariate, Trivariate };

// One row makes one button. Adding a graph type takes a row here and a slot that passes the same
// number to choose().
struct TypeRow
{
    Group group;
    int row;
    int column;
    // Becomes the button's object name. It need not equal the slot's name: "residualGraph" goes
    // with residualsGraph().
    const char *name;
    // The slot holds the type number a second time, as a literal. If it differed from the row's
    // type, releasing this button would check another one.
    void (ZrSGraphSelectDlg::*slot)();
    // Must be unique in the table: typeButton() returns the first match, and updateButtons() would
    // check every button that shares the number.
    int type;
    // File name without folder and extension. Qt resource paths are case-sensitive, so
    // "graphDividedBar" has to keep its capitals.
    const char *icon;
    // Holds the source text. QT_TRANSLATE_NOOP only marks it for the translation tools; the
    // constructor translates it with tr() when a dialog is built.
    const char *tooltip;
    // True for the types that wholeGraphTypesEnabled switches on and off; the other buttons are
    // left alone by that flag.
    bool wholeGraph;
};

// clang-format off
const TypeRow typeRows[] = {
    {Univariate, 0, 0, "barGraph", &ZrSGraphSelectDlg::barGraph, 1, "graphbar", QT_TRANSLATE_NOOP("ZrSGraphSelectDlg", "Bar Graph"), true},
    {Univariate, 0, 1, "boxWhiskerH", &ZrSGraphSelectDlg::boxWhiskerH, 2, "graphboxwhisker", QT_TRANSLATE_NOOP("ZrSGraphSelectDlg", "Horizontal Box and Whisker Plot"), false},
    {Univariate, 0, 2, "lineGraph", &ZrSGraphSelectDlg::lineGraph, 4, "graphline", QT_TRANSLATE_NOOP("ZrSGraphSelectDlg", "Line Graph"), false},
    {Univariate, 0, 3, "cumHistogram", &ZrSGraphSelectDlg::cumHistogram, 21, "graphcumhisto", QT_TRANSLATE_NOOP("ZrSGraphSelectDlg", "Cumulative Histogram"), false},
    {Univariate, 1, 0, "stackedBarGraph", &ZrSGraphSelectDlg::stackedBarGraph, 16, "graphbarstacked", QT_TRANSLATE_NOOP("ZrSGraphSelectDlg", "Stacked Bar Graph"), true},
    {Univariate, 1, 1, "boxWhiskerV", &ZrSGraphSelectDlg::boxWhiskerV, 18, "graphboxwhiskervertical", QT_TRANSLATE_NOOP("ZrSGraphSelectDlg", "Vertical Box and Whisker Plot"), false},
    {Univariate, 1, 2, "freqPolygon", &ZrSGraphSelectDlg::freqPolygon, 11, "graphfreqpoly", QT_TRANSLATE_NOOP("ZrSGraphSelectDlg", "Frequency Polygon"), false},
    {Univariate, 1, 3, "stackedCumHistogram", &ZrSGraphSelectDlg::stackedCumHistogram, 22, "graphcumhistostacked", QT_TRANSLATE_NOOP("ZrSGraphSelectDlg", "Stacked Cumulative Histogram"), false},
    {Univariate, 2, 0, "columnGraph", &ZrSGraphSelectDlg::columnGraph, 10, "graphcolumn", QT_TRANSLATE_NOOP("ZrSGraphSelectDlg", "Column Graph"), true},
    {Univariate, 2, 1, "cumFrequency", &ZrSGraphSelectDlg::cumFrequency, 9, "graphcf", QT_TRANSLATE_NOOP("ZrSGraphSelectDlg", "Cumulative Frequency Plot"), false},
    {Univariate, 2, 2, "stackedFreqPolygon", &ZrSGraphSelectDlg::stackedFreqPolygon, 19, "graphfreqpolystacked", QT_TRANSLATE_NOOP("ZrSGraphSelectDlg", "Stacked Frequency Polygon"), false},
    {Univariate, 2, 3, "backToBackHistogram", &ZrSGraphSelectDlg::backToBackHistogram, 14, "graphback2backhisto", QT_TRANSLATE_NOOP("ZrSGraphSelectDlg", "Back to Back Histogram"), true},
    {Univariate, 3, 0, "stackedColumnGraph", &ZrSGraphSelectDlg::stackedColumnGraph, 17, "graphcolumnstacked", QT_TRANSLATE_NOOP("ZrSGraphSelectDlg", "Stacked Column Graph"), true},
    {Univariate, 3, 1, "dotPlot", &ZrSGraphSelectDlg::dotPlot, 6, "graphdot", QT_TRANSLATE_NOOP("ZrSGraphSelectDlg", "Dot Plot"), false},
    {Univariate, 3, 2, "histogram", &ZrSGraphSelectDlg::histogram, 8, "graphhisto", QT_TRANSLATE_NOOP("ZrSGraphSelectDlg", "Histogram"), false},
    {Univariate, 3, 3, "dividedBarGraph", &ZrSGraphSelectDlg::dividedBarGraph, 24, "graphDividedBar", QT_TRANSLATE_NOOP("ZrSGraphSelectDlg", "Divided Bar Graph"), true},
    {Univariate, 4, 0, "pieGraph", &ZrSGraphSelectDlg::pieGraph, 3, "graphpie", QT_TRANSLATE_NOOP("ZrSGraphSelectDlg", "Pie Graph"), true},
    {Univariate, 4, 1, "stemLeafPlot", &ZrSGraphSelectDlg::stemLeafPlot, 7, "graphstemleaf", QT_TRANSLATE_NOOP("ZrSGraphSelectDlg", "Stem and Leaf Plot"), true},
    {Univariate, 4, 2, "stackedHistogram", &ZrSGraphSelectDlg::stackedHistogram, 20, "graphhistostacked", QT_TRANSLATE_NOOP("ZrSGraphSelectDlg", "Stacked Histogram"), false},
    {Bivariate, 0, 0, "scattergraph", &ZrSGraphSelectDlg::scattergraph, 5, "graphscatter", QT_TRANSLATE_NOOP("ZrSGraphSelectDlg", "Scattergraph"), false},
    {Bivariate, 1, 0, "residualGraph", &ZrSGraphSelectDlg::residualsGraph, 12, "graphresidual", QT_TRANSLATE_NOOP("ZrSGraphSelectDlg", "Residuals Graph"), false},
    {Bivariate, 2, 0, "linkGraphV", &ZrSGraphSelectDlg::linkGraphV, 25, "graphlinkvertical", QT_TRANSLATE_NOOP("ZrSGraphSelectDlg", "Vertical Link Graph"), true},
    {Bivariate, 3, 0, "linkGraphH", &ZrSGraphSelectDlg::linkGraphH, 23, "graphlinkhorizontal", QT_TRANSLATE_NOOP("ZrSGraphSelectDlg", "Horizontal Link Graph"), true},
    {Trivariate, 0, 0, "triangleGraph", &ZrSGraphSelectDlg::triangleGraph, 13, "graphtriangle", QT_TRANSLATE_NOOP("ZrSGraphSelectDlg", "Triangle Graph"), true},
};
// clang-format on

QGroupBox *typeGroup(QWidget *parent, const QString &name, const QString &title, QGridLayout **grid,
    const QString &gridName)
{
    // The constructor needs both results: the box as parent of the buttons and the grid to place
    // them, so the grid goes back through the pointer argument.
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(name);
    // Starts from the box's own font so that only the size changes and the family stays that of
    // the application.
    QFont groupFont = box->font();
    groupFont.setPointSize(groupPoints);
    box->setFont(groupFont);
    *grid = new QGridLayout(box);
    (*grid)->setObjectName(gridName);
    (*grid)->setSpacing(6);
    (*grid)->setContentsMargins(11, 11, 11, 11);
    return box;
}
} // namespace

ZrSGraphSelectDlg::ZrSGraphSelectDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ZrSGraphSelectDlg"));
    resize(428, 485);
    setWindowTitle(tr("Select Graph Type"));
    auto *top = new QVBoxLayout(this);
    top->setObjectName(QStringLiteral("verticalLayout"));
    top->setSpacing(6);
    top->setContentsMargins(11, 11, 11, 11);
    auto *firstRow = new QHBoxLayout;
    firstRow->setObjectName(QStringLiteral("horizontalLayout"));
    firstRow->setSpacing(6);
    // Indexed by Group; typeGroup() fills all three entries before the loop below uses them.
    QGridLayout *grids[3] = {};
    QGroupBox *univariate = typeGroup(this, QStringLiteral("groupBox"), tr("Univariate"),
        &grids[Univariate], QStringLiteral("gridLayout"));
    QGroupBox *bivariate = typeGroup(this, QStringLiteral("groupBox_2"), tr("Bivariate"),
        &grids[Bivariate], QStringLiteral("gridLayout_2"));
    bivariate->setAlignment(Qt::AlignLeft);
    QGroupBox *trivariate = typeGroup(this, QStringLiteral("groupBox_3"), tr("Trivariate"),
        &grids[Trivariate], QStringLiteral("gridLayout_3"));
    for (const TypeRow &row : typeRows) {
        QGroupBox *box = row.group == Univariate ? univariate
            : row.group == Bivariate             ? bivariate
                                                 : trivariate;
        auto *button = new QPushButton(box);
        button->setObjectName(QLatin1String(row.name));
        button->setFlat(true);
        // A checkable button toggles itself before it emits released. Releasing the chosen button
        // thus unchecks it first, and updateButtons() then checks it again, which keeps exactly
        // one type marked.
        button->setCheckable(true);
        button->setMinimumSize(buttonSide, buttonSide);
        // Equal minimum and maximum sizes stop the grid from stretching the button.
        button->setMaximumSize(buttonSide, buttonSide);
        button->setIcon(
            resourceIcon(QStringLiteral(":/graphtypes/%1.png").arg(QLatin1String(row.icon))));
        button->setIconSize(QSize(iconSide, iconSide));
        button->setToolTip(tr(row.tooltip));
        grids[row.group]->addWidget(button, row.row, row.column);
        connect(button, &QPushButton::released, this, row.slot);
        // Keeps plain pointers; the group box owns the button as its Qt parent.
        buttons.push_back({button, row.type, row.wholeGraph});
    }
    // Row 5 lies below the last button row, 4. The expanding spacer takes up spare height there,
    // so the button rows stay close together.
    grids[Univariate]->addItem(
        new QSpacerItem(20, 5, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 1);
    firstRow->addWidget(univariate);
    auto *side = new QVBoxLayout;
    side->setObjectName(QStringLiteral("verticalLayout_2"));
    side->setSpacing(6);
    side->addWidget(bivariate);
    side->addWidget(trivariate);
    firstRow->addLayout(side);
    top->addLayout(firstRow);
    auto *secondRow = new QHBoxLayout;
    secondRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    secondRow->setSpacing(6);
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    box->setObjectName(QStringLiteral("buttonBox"));
    defaultButton = new QPushButton(tr("Set As Default"), this);
    defaultButton->setObjectName(QStringLiteral("setAsDefault"));
    secondRow->addWidget(box);
    secondRow->addWidget(defaultButton);
    top->addLayout(secondRow);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The name setAsDefault belongs to a signal with an int and to a slot without arguments.
    // qOverload<>() picks the slot, and the bool of clicked is dropped.
    connect(
        defaultButton, &QPushButton::clicked, this, qOverload<>(&ZrSGraphSelectDlg::setAsDefault));
    // Has to follow the loop that fills the button list. With the initial selectedType of 1 the
    // bar graph button starts out checked.
    updateButtons();
}

// Searches the list from the start. The table covers 1 to 25 except 15, so 15 gives null, as does
// any number outside that range.
QPushButton *ZrSGraphSelectDlg::typeButton(int type) const
{
    for (const TypeButton &entry : buttons)
        if (entry.type == type)
            return entry.button;
    return nullptr;
}

// Common end of the type slots. The number is stored first because updateButtons() compares
// against it: after choose(8) the histogram button is checked and the other 23 are not.
void ZrSGraphSelectDlg::choose(int type)
{
    selectedType = type;
    updateButtons();
}

// Like the slots below, it can also be called from code, with the same effect as releasing the
// button.
void ZrSGraphSelectDlg::barGraph()
{
    choose(1);
}
void ZrSGraphSelectDlg::stackedBarGraph()
{
    choose(16);
}
void ZrSGraphSelectDlg::columnGraph()
{
    choose(10);
}
void ZrSGraphSelectDlg::stackedColumnGraph()
{
    choose(17);
}
void ZrSGraphSelectDlg::pieGraph()
{
    choose(3);
}
void ZrSGraphSelectDlg::boxWhiskerH()
{
    choose(2);
}
void ZrSGraphSelectDlg::boxWhiskerV()
{
    choose(18);
}
void ZrSGraphSelectDlg::cumFrequency()
{
    choose(9);
}
void ZrSGraphSelectDlg::dotPlot()
{
    choose(6);
}
void ZrSGraphSelectDlg::stemLeafPlot()
{
    choose(7);
}
void ZrSGraphSelectDlg::lineGraph()
{
    choose(4);
}
void ZrSGraphSelectDlg::freqPolygon()
{
    choose(11);
}
void ZrSGraphSelectDlg::stackedFreqPolygon()
{
    choose(19);
}
void ZrSGraphSelectDlg::histogram()
{
    choose(8);
}
void ZrSGraphSelectDlg::stackedHistogram()
{
    choose(20);
}
void ZrSGraphSelectDlg::cumHistogram()
{
    choose(21);
}
void ZrSGraphSelectDlg::stackedCumHistogram()
{
    choose(22);
}
void ZrSGraphSelectDlg::backToBackHistogram()
{
    choose(14);
}
void ZrSGraphSelectDlg::scattergraph()
{
    choose(5);
}
void ZrSGraphSelectDlg::residualsGraph()
{
    choose(12);
}
void ZrSGraphSelectDlg::dividedBarGraph()
{
    choose(24);
}
// The two link graphs are not neighbours in the numbering: 23 is horizontal, 25 vertical, and 24
// between them is the divided bar graph.
void ZrSGraphSelectDlg::linkGraphH()
{
    choose(23);
}
void ZrSGraphSelectDlg::linkGraphV()
{
    choose(25);
}
void ZrSGraphSelectDlg::triangleGraph()
{
    choose(13);
}

// The int argument selects the signal, so this does not call itself. Nothing is stored here and
// the dialog stays open; saving is up to whoever is connected.
void ZrSGraphSelectDlg::setAsDefault()
{
    emit setAsDefault(selectedType);
}

// setChecked() does not emit released, so this cannot run the type slots again.
void ZrSGraphSelectDlg::updateButtons()
{
    for (const TypeButton &entry : buttons) {
        entry.button->setChecked(entry.type == selectedType);
        // Changes only whether the button can be used. selectedType is not touched, so a chosen
        // whole-graph type stays checked while its button is disabled.
        if (entry.wholeGraph)
            entry.button->setEnabled(wholeGraphTypesEnabled);
    }
}
