/*
 * Stacks the rows of the visible constants above a range row and turns the children's signals into
 * the panel's own. Binding a set connects the rows, hands the set to each child and then loads
 * their values. Placing the rows is a separate call, arrangeRows(), which reads visibility from
 * the bound set. Changes reported by a child pass through changeConstant(), which drops them until
 * a paint has finished.
 */
#include "ZrConstantController.h"

#include "ZrConstantRangeWidget.h"
#include "ZrConstantSet.h"
#include "ZrConstantWidget.h"
#include "ui_ZrConstantWidget.h"

#include <QFont>
#include <QLabel>
#include <QPainter>

namespace {
void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}
} // namespace

QColor ZrConstantController::rowBackground(int position)
{
    // The position counts shown rows, not constants, so the shades alternate even when a constant
    // between two rows is hidden: 0 and 2 get the darker green, 1 the brighter.
    return position % 2 == 0 ? QColor(0, 100, 0, 50) : QColor(0, 255, 0, 50);
}

ZrConstantController::ZrConstantController(QWidget *parent) : ZrConstantPanel(parent)
{
    titleLabel = new QLabel(tr("Constants"), this);
    titleLabel->setFont(QFont(QStringLiteral("Helvetica"), 14, QFont::Bold));
    titleLabel->adjustSize();
    static const char *const names[] = {"a =", "b =", "c =", "d =", "m ="};
    for (int i = 0; i < int(rows.size()); ++i) {
        rows[size_t(i)] = new ZrConstantWidget(i, this);
        rows[size_t(i)]->form()->constantName->setText(QString::fromLatin1(names[i]));
    }
    rangeWidget = new ZrConstantRangeWidget(this);

    QPalette palette = this->palette();
    palette.setColor(QPalette::Active, QPalette::Window, Qt::white);
    palette.setColor(QPalette::Inactive, QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    setMinimumSize(rowWidth, 10);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setWindowTitle(QStringLiteral("ZrConstantController"));
    setObjectName(QStringLiteral("ZrConstantController"));
    resize(187, 571);
}

ZrConstantController::~ZrConstantController() = default;

void ZrConstantController::setConstantSet(ZrConstantSet *set)
{
    // Passing null does not unbind: the panel keeps its present set.
    if (!set || set == boundSet)
        return;
    boundSet = set;
    for (ZrConstantWidget *r : rows) {
        // The same rows are connected again for each new set; UniqueConnection keeps a signal from
        // arriving twice.
        connect(r, &ZrConstantWidget::controlChanged, this, &ZrConstantController::updateControls,
            Qt::UniqueConnection);
        connect(r, &ZrConstantWidget::constantChanged, this, &ZrConstantController::changeConstant,
            Qt::UniqueConnection);
        connect(r, &ZrConstantWidget::editStarted, this, &ZrConstantPanel::editStarted,
            Qt::UniqueConnection);
        connect(r, &ZrConstantWidget::editFinished, this, &ZrConstantPanel::editFinished,
            Qt::UniqueConnection);
    }
    connect(rangeWidget, &ZrConstantRangeWidget::needUpdate, this,
        &ZrConstantController::changeConstant, Qt::UniqueConnection);
    connect(rangeWidget, &ZrConstantRangeWidget::editStarted, this, &ZrConstantPanel::editStarted,
        Qt::UniqueConnection);
    connect(rangeWidget, &ZrConstantRangeWidget::editFinished, this, &ZrConstantPanel::editFinished,
        Qt::UniqueConnection);
    rangeWidget->setConstantSet(set);
    for (ZrConstantWidget *r : rows)
        r->setConstantSet(set);
    // Loading comes last because the children read the set they were just given.
    updateControls();
}

void ZrConstantController::arrangeRows()
{
    int y = titleLabel->height();
    // Everything is hidden first, so a constant that is no longer visible leaves neither its row
    // nor a gap.
    titleLabel->hide();
    for (ZrConstantWidget *r : rows)
        r->hide();
    rangeWidget->hide();

    bool anyVisible = false;
    // Without a set the loop ends at once and the panel stays empty.
    for (int i = 0; boundSet && i < ZrConstantSet::constantCount; ++i)
        anyVisible = anyVisible || boundSet->constant(i)->isVisible();
    if (!anyVisible)
        return;

    titleLabel->show();
    int position = 0;
    for (int i = 0; i < ZrConstantSet::constantCount; ++i) {
        if (!boundSet->constant(i)->isVisible())
            continue;
        ZrConstantWidget *r = rows[size_t(i)];
        // With title height 20 and two visible constants the rows start at 20 and 76, the range
        // row at 132, and the minimum height becomes 222.
        r->setGeometry(0, y, rowWidth, rowHeight);
        r->show();
        setBackground(r, rowBackground(position++));
        y += rowHeight;
    }
    rangeWidget->setGeometry(0, y, rowWidth, rangeHeight);
    // The range line names only a constant whose row is shown.
    rangeWidget->loadWidget();
    rangeWidget->show();
    setBackground(rangeWidget, rowBackground(position));
    setMinimumSize(rowWidth, y + rangeHeight);
}

void ZrConstantController::changeConstant()
{
    // The guard is false before the first paint and while paintEvent runs.
    if (paintGuard)
        emit constantChanged();
}

void ZrConstantController::updateControls()
{
    for (ZrConstantWidget *r : rows)
        r->loadWidget();
    rangeWidget->loadWidget();
}

void ZrConstantController::paintEvent(QPaintEvent *event)
{
    paintGuard = false;
    ZrConstantPanel::paintEvent(event);
    // Children repaint after their parent; update() queues it without
    // painting inside this paint.
    for (ZrConstantWidget *r : rows)
        r->update();
    rangeWidget->update();
    paintGuard = true;
}
