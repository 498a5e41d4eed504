/*
 * Shows and edits a statistics graph's type and data sets through buttons, once as a narrow column
 * with the first six and once as a dialog with all of them. Both widgets work on a borrowed
 * document and undo list that arrive after construction, and their data set buttons get no picture
 * until a refresh finds a document. A click opens an options dialog, a right click offers Clear,
 * and the buttons are repainted from the document afterwards. The undo snapshots made here are
 * taken before the document changes. The toolbar also reports changes to its owner through a
 * signal, which the dialog does not.
 */
#include "ZrSGraphControlToolbar.h"

#include "QRightClickPushButton.h"
#include "ZrImageUtilities.h"
#include "ZrInteraction.h"
#include "ZrPen.h"
#include "ZrSGraphSelectDlg.h"
#include "ZrSGraphTitleDlg.h"
#include "ZrStatData3.h"
#include "ZrStatOptionsOpener.h"
#include "ZrStatUndo.h"

#include <QAction>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
constexpr int buttonSide = 39;
constexpr int iconSide = 32;
constexpr int toolbarWidth = 94;
constexpr int toolbarHeight = 246;
constexpr int typeButtonSide = 80;
constexpr int typeIconSide = 72;
constexpr int toolbarButtons = 6;
constexpr int darkTextLimit = 300;
const QString settingsGroup = QStringLiteral("ZrS");

QSpacerItem *sideSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

/// Points of a label of length length for a type needing columns.
int labelPoints(int length, int columns, int fallback)
{
    if (length == 0)
        return fallback;
    if (length == 1)
        return 18;
    if (length == 2)
        return 14;
    // From three characters on, the number of columns sets the size instead of the length: 8
    // points for one column, 6 for two, 5 for three or more.
    if (columns >= 3)
        return 5;
    return columns == 2 ? 6 : 8;
}

/// The six buttons in three rows of two.
void addSmallGrid(QGridLayout *grid, const std::vector<QPushButton *> &buttons)
{
    // Fills row by row: index 3 lands in row 1, column 1. The list must hold at least six buttons;
    // the dialog passes a longer one and places the rest itself.
    for (int i = 0; i < toolbarButtons; ++i)
        grid->addWidget(buttons[i], i / 2, i % 2);
}

bool validNumber(int number, std::size_t count)
{
    // The first test is what keeps 0 out: it would pass the second, and the callers index with
    // number - 1.
    return number >= 1 && std::size_t(number) <= count;
}
} // namespace

// ---- ZrSDataSetButtons

QPushButton *ZrSDataSetButtons::make(QWidget *parent, int index)
{
    // The placeholder text stays until the first paint with a document clears it.
    auto *button = new QPushButton(QStringLiteral("PushButton"), parent);
    button->setObjectName(QStringLiteral("dataSet%1").arg(index + 1));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setMinimumSize(buttonSide, buttonSide);
    button->setMaximumSize(buttonSide, buttonSide);
    // Makes Qt emit customContextMenuRequested, which both owners connect to their Clear menu.
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    return button;
}

void ZrSDataSetButtons::paint(const ZrStatData3 *document, QPushButton *button, int index)
{
    // Without a document, or with an index outside the data sets, the button keeps its present
    // look and enabled state.
    if (!document || !button || index < 0 || index >= zrStatDataSetCount)
        return;
    const ZrOptionDataSet &dataSet = document->options.dataSets[index];
    const QString label = document->dataSetTitle(index);
    QFont font;
    font.setBold(true);
    font.setFamily(QStringLiteral("Arial"));
    const int points = labelPoints(int(label.size()), dataSet.columnsNeeded(), font.pointSize());
    // The fallback for an empty label is the default font's pointSize, which is -1 when that font
    // is sized in pixels. setPointSize accepts only values above 0, so the default size is then
    // left alone.
    if (points > 0)
        font.setPointSize(points);
    button->setFont(font);
    QColor background = dataSet.displayColor();
    // The sum runs from 0 to 765. Pure red gives 255 and gets white text, yellow gives 510 and
    // gets black.
    QColor text = background.red() + background.green() + background.blue() < darkTextLimit
        ? QColor(Qt::white)
        : QColor(Qt::black);
    // A negative first column marks an empty data set, the state runClear writes. The greys
    // replace the set's own colour and lie close together, so the label shows only faintly.
    if (dataSet.column1 < 0) {
        background = QColor(230, 230, 230);
        text = QColor(245, 245, 245);
    }
    // Checked last because it overrides both colour choices above: text and background become
    // equal, which hides the label. With a limit of 2, indexes 0 and 1 stay enabled and index 2
    // goes blank.
    const bool allowed = index < document->options.maxDataSets();
    if (!allowed) {
        // Blank on the panel's paper.
        background = text = button->palette().color(QPalette::Window);
    }
    // The label is drawn into the icon below, so the button's own text has to be empty or both
    // would show.
    button->setText(QString());
    button->setIconSize(QSize(iconSide, iconSide));
    button->setFlat(true);
    button->setEnabled(allowed);
    QPixmap picture(iconSide, iconSide);
    picture.fill(background);
    {
        // The painter lives in its own block so that it has finished before the pixmap is handed
        // to QIcon.
        QPainter painter(&picture);
        ZrPen pen;
        pen.pen.setColor(text);
        painter.setPen(pen.pen);
        painter.setFont(font);
        // Measured with the same font the painter uses, so a label wider than the 32 pixel picture
        // ends in an ellipsis instead of being cut at both sides.
        const QString shown = QFontMetrics(font).elidedText(label, Qt::ElideRight, iconSide);
        painter.drawText(QRect(0, 0, iconSide, iconSide), Qt::AlignCenter, shown);
    }
    button->setIcon(QIcon(picture));
}

bool ZrSDataSetButtons::runClear(ZrStatData3 *document, ZrUndoList *undoList,
    const QPoint &globalPos, int index, bool takeFirstType)
{
    if (!document || index < 0 || index >= zrStatDataSetCount)
        return false;
    QMenu menu;
    QAction *clear = menu.addAction(QCoreApplication::translate("ZrSGraphControlToolbar", "Clear"));
    // Closing the menu without a choice ends here, before an undo step is recorded.
    if (ZrInteraction::instance().runMenu(&menu, globalPos) != clear)
        return false;
    ZrOptionDataSet &dataSet = document->options.dataSets[index];
    // The record is made while the columns still hold their old values; after the assignments
    // below it would have nothing to restore.
    pushUndoGroup(undoList, std::make_unique<ZrUndoEdit<ZrOptionDataSet>>(&dataSet));
    // Only the columns are emptied. Colour and other settings of the data set stay as they were
    // and apply again once columns are chosen.
    dataSet.column1 = -1;
    dataSet.column2 = -1;
    dataSet.column3 = -1;
    if (takeFirstType)
        dataSet.graphType = document->options.dataSets[0].graphType;
    return true;
}

// ---- ZrSGraphControlToolbar

ZrSGraphControlToolbar::ZrSGraphControlToolbar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ZrSGraphControlToolbar"));
    resize(toolbarWidth, toolbarHeight);
    // Minimum and maximum width are equal, which fixes the width at 94, while the height may
    // follow the layout.
    setMinimumSize(toolbarWidth, 0);
    setMaximumSize(toolbarWidth, QWIDGETSIZE_MAX);
    // White paper on a light palette; a dark one is kept, so that its light
    // texts ("More >>") read.
    if (!isDarkPalette(palette())) {
        QPalette white = palette();
        // The Disabled group has to be white too: paint reads the Window colour from the button's
        // palette, and a button disabled by an earlier paint answers from that group.
        for (QPalette::ColorGroup group :
            {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            for (QPalette::ColorRole role : {QPalette::Button, QPalette::Base, QPalette::Window})
                white.setColor(group, role, QColor(255, 255, 255));
        setPalette(white);
    }
    setWindowOpacity(1);
    setAutoFillBackground(true);
    setWindowTitle(QString());

    auto *column = new QVBoxLayout(this);
    column->setSpacing(2);
    column->setContentsMargins(0, 0, 0, 0);
    auto *first = new QHBoxLayout;
    first->setSpacing(2);
    graphType = new QRightClickPushButton(this);
    graphType->setObjectName(QStringLiteral("graphType"));
    graphType->setMinimumSize(typeButtonSide, typeButtonSide);
    graphType->setMaximumSize(typeButtonSide, typeButtonSide);
    graphType->setFlat(false);
    // This picture stays until refreshButtons runs with a document attached.
    graphType->setIcon(resourceIcon(QStringLiteral(":/graphtypes/graphhistostacked.png")));
    graphType->setIconSize(QSize(typeIconSide, typeIconSide));
    graphType->setText(QString());
    first->addItem(sideSpacer());
    first->addWidget(graphType);
    first->addItem(sideSpacer());
    column->addLayout(first);
    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    for (int i = 0; i < toolbarButtons; ++i)
        dataSets.push_back(ZrSDataSetButtons::make(this, i));
    addSmallGrid(grid, dataSets);
    column->addLayout(grid);
    auto *third = new QHBoxLayout;
    third->setSpacing(2);
    more = new QPushButton(tr("More >>"), this);
    more->setObjectName(QStringLiteral("more"));
    more->setMinimumSize(72, 0);
    more->setMaximumSize(80, QWIDGETSIZE_MAX);
    more->setFlat(true);
    third->addItem(sideSpacer());
    third->addWidget(more);
    third->addItem(sideSpacer());
    column->addLayout(third);
    column->addItem(new QSpacerItem(20, 5, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // No document is attached yet, so this call returns at once. The buttons get their pictures at
    // the first refresh after setStatData.
    refreshButtons();
    // Qt then delivers right button presses to the button itself and does not pass a context menu
    // request on to the parent, so a right click can open the type dialog like a left one.
    graphType->setContextMenuPolicy(Qt::PreventContextMenu);
    connect(graphType, &QPushButton::clicked, this, &ZrSGraphControlToolbar::changeGraphType);
    connect(graphType, &QRightClickPushButton::rightClicked, this,
        &ZrSGraphControlToolbar::changeGraphType);
    for (int i = 0; i < toolbarButtons; ++i) {
        QPushButton *button = dataSets[std::size_t(i)];
        // Clicks count data sets from 0, the Clear menu from 1: the third button calls
        // modifyDataset(2) but rightClickDataset with 3.
        connect(button, &QPushButton::clicked, this, [this, i] { modifyDataset(i); });
        connect(button, &QWidget::customContextMenuRequested, this,
            [this, button, i](
                const QPoint &pos) { rightClickDataset(button->mapToGlobal(pos), i + 1); });
    }
    connect(more, &QPushButton::clicked, this, &ZrSGraphControlToolbar::moreDatasets);
}

void ZrSGraphControlToolbar::setStatData(ZrStatData3 *statDocument, ZrUndoList *list)
{
    // Only stores the pointers; the caller has to refresh the buttons. The document pointer is not
    // cleared by itself, so it must be replaced before the document is destroyed.
    document = statDocument;
    undoList = list;
}

QPushButton *ZrSGraphControlToolbar::dataSetButton(int number) const
{
    return validNumber(number, dataSets.size()) ? dataSets[std::size_t(number - 1)] : nullptr;
}

void ZrSGraphControlToolbar::refreshButtons()
{
    if (!document)
        return;
    document->setGraphTypeIcon(graphType, -1);
    for (int i = 0; i < toolbarButtons; ++i)
        ZrSDataSetButtons::paint(document, dataSets[std::size_t(i)], i);
}

void ZrSGraphControlToolbar::update()
{
    refreshButtons();
    QWidget::update();
}

void ZrSGraphControlToolbar::changed()
{
    // The buttons already show the new state when the receivers of notify run.
    refreshButtons();
    QWidget::update();
    emit notify();
}

void ZrSGraphControlToolbar::changeGraphType()
{
    if (!document)
        return;
    ZrSGraphSelectDlg dialog(nullptr);
    // The dialog opens on the type of the first complete data set; updateButtons has to follow the
    // assignment to show it.
    dialog.selectedType = document->options.firstCompleteDataSet().graphType;
    dialog.updateButtons();
    // Connected before the dialog runs, because the signal comes while it is open. Saving a
    // default therefore works even if the dialog is then cancelled.
    connect(&dialog, qOverload<int>(&ZrSGraphSelectDlg::setAsDefault), this,
        qOverload<int>(&ZrSGraphControlToolbar::setAsDefault));
    if (ZrInteraction::instance().runDialog(&dialog) != QDialog::Accepted)
        return;
    // One snapshot of all options covers the type change of every data set, so a single undo
    // brings the types back.
    pushUndoGroup(undoList, std::make_unique<ZrUndoEdit<ZrOptionStat3>>(&document->options));
    document->setAllGraphTypes(dialog.selectedType);
    changed();
}

void ZrSGraphControlToolbar::setAsDefault(int type)
{
    if (!document)
        return;
    // The type is applied to a temporary document holding a copy of the options, so the attached
    // one is not altered.
    ZrStatData3 defaults;
    defaults.options = document->options;
    defaults.setAllGraphTypes(type);
    defaults.options.saveSettings(settingsGroup);
    ZrInteraction::instance().beep();
}

void ZrSGraphControlToolbar::modifyDataset(int dataSet)
{
    // Nothing is refreshed or announced unless the opener answers true, unlike edit and editPoint,
    // which ignore the answer.
    if (ZrStatOptionsOpener::run(document, undoList, -1, dataSet, -1, nullptr))
        changed();
}

void ZrSGraphControlToolbar::moreDatasets()
{
    ZrSMoreDatasetsDlg dialog(this);
    if (document) {
        // The dialog's constructor ran without a document, so its buttons need this refresh before
        // they are shown.
        dialog.setStatData(document, undoList);
        dialog.refreshButtons();
    }
    if (ZrInteraction::instance().runDialog(&dialog) == QDialog::Accepted)
        changed();
}

void ZrSGraphControlToolbar::edit(int part)
{
    ZrStatOptionsOpener::run(document, undoList, part, -1, -1, nullptr);
    changed();
}

void ZrSGraphControlToolbar::editPoint(int item)
{
    // 16 is the edit kind for which ZrSGraphOptionsDlg adds a page for a single item.
    ZrStatOptionsOpener::run(document, undoList, 16, -1, item, nullptr);
    changed();
}

void ZrSGraphControlToolbar::editTitle(int part)
{
    if (document) {
        // A step of its own: the options held by earlier steps hold the
        // titles too, and undoing one of them took a new title back with it.
        auto snapshot = std::make_unique<ZrUndoEdit<ZrOptionStat3>>(&document->options);
        ZrSGraphTitleDlg dialog(document, part, nullptr);
        // Only an accepted dialog records the step; otherwise the snapshot is dropped at the end
        // of the block.
        if (ZrInteraction::instance().runDialog(&dialog) == QDialog::Accepted)
            pushUndoGroup(undoList, std::move(snapshot));
    }
    changed();
}

void ZrSGraphControlToolbar::rightClickDataset(QPoint globalPos, int number)
{
    // Passing true gives the cleared data set the type of data set 0, so it matches the first set
    // when it is filled again.
    if (!ZrSDataSetButtons::runClear(document, undoList, globalPos, number - 1, true))
        return;
    // Sent before the buttons are repainted, the reverse of changed(), so the buttons show
    // whatever directly connected receivers leave in the document.
    emit notify();
    refreshButtons();
    QWidget::update();
}

// ---- ZrSMoreDatasetsDlg

ZrSMoreDatasetsDlg::ZrSMoreDatasetsDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ZrSMoreDatasetsDlg"));
    resize(400, 191);
    setWindowTitle(tr("Data Sets"));
    auto *rows = new QVBoxLayout(this);
    rows->setSpacing(6);
    rows->setContentsMargins(11, 11, 11, 11);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(6);
    for (int i = 0; i < zrStatDataSetCount; ++i)
        dataSets.push_back(ZrSDataSetButtons::make(this, i));
    auto *small = new QGridLayout;
    small->setSpacing(6);
    // Takes only the first six of the buttons; the loop below places the others.
    addSmallGrid(small, dataSets);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setLineWidth(0);
    line->setMidLineWidth(4);
    auto *large = new QGridLayout;
    large->setSpacing(6);
    // Fills column by column in three rows, the height of the small grid. Number 12 gives 5, so
    // row 2 and column 1; number 24 gives 17, so row 2 and column 5.
    for (int k = toolbarButtons + 1; k <= zrStatDataSetCount; ++k)
        large->addWidget(dataSets[std::size_t(k - 1)], (k - 7) % 3, (k - 7) / 3);
    buttonRow->addLayout(small);
    buttonRow->addWidget(line);
    buttonRow->addLayout(large);
    rows->addLayout(buttonRow);
    auto *line2 = new QFrame(this);
    line2->setObjectName(QStringLiteral("line_2"));
    line2->setFrameShape(QFrame::HLine);
    line2->setFrameShadow(QFrame::Sunken);
    line2->setMidLineWidth(4);
    rows->addWidget(line2);
    auto *okRow = new QHBoxLayout;
    okRow->setSpacing(6);
    okRow->addItem(sideSpacer());
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    okRow->addWidget(ok);
    rows->addLayout(okRow);

    refreshButtons();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    for (int i = 0; i < zrStatDataSetCount; ++i) {
        QPushButton *button = dataSets[std::size_t(i)];
        connect(button, &QPushButton::clicked, this, [this, i] { modifyDataset(i); });
        connect(button, &QWidget::customContextMenuRequested, this,
            [this, button, i](
                const QPoint &pos) { rightClickDataset(button->mapToGlobal(pos), i + 1); });
    }
}

void ZrSMoreDatasetsDlg::setStatData(ZrStatData3 *statDocument, ZrUndoList *list)
{
    document = statDocument;
    undoList = list;
}

QPushButton *ZrSMoreDatasetsDlg::dataSetButton(int number) const
{
    return validNumber(number, dataSets.size()) ? dataSets[std::size_t(number - 1)] : nullptr;
}

void ZrSMoreDatasetsDlg::refreshButtons()
{
    // Needs no document check of its own, since paint returns early without one.
    for (int i = 0; i < zrStatDataSetCount; ++i)
        ZrSDataSetButtons::paint(document, dataSets[std::size_t(i)], i);
}

void ZrSMoreDatasetsDlg::update()
{
    refreshButtons();
    QWidget::update();
}

void ZrSMoreDatasetsDlg::modifyDataset(int dataSet)
{
    // Resolves to this class's update(), which repaints the button pictures as well as the dialog.
    if (ZrStatOptionsOpener::run(document, undoList, -1, dataSet, -1, nullptr))
        update();
}

void ZrSMoreDatasetsDlg::rightClickDataset(QPoint globalPos, int number)
{
    // Passing false lets the data set keep its graph type, unlike the toolbar's Clear. The answer
    // is not needed, as repainting an unchanged document gives the same pictures.
    ZrSDataSetButtons::runClear(document, undoList, globalPos, number - 1, false);
    update();
}
