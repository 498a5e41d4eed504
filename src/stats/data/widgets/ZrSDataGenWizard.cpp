/*
 * Lays out the frame that the generator pages share and reads the typed values back. A page calls
 * buildFrame first, because it creates the layout that addGrid and finishFrame append to; it then
 * fills its grids row by row and ends with finishFrame. The widgets are not stored: each gets an
 * object name, and the lookups search the children by that name. A typed count goes through
 * badFieldMessage for a reason to refuse it, and through countArgument for its text in the
 * formula.
 */
#include "ZrSDataGenWizard.h"

#include "ZrNumberText.h"
#include "ZrSDataGenFormulas.h"
#include "ZrStatFormulaRunner.h"
#include "ZrStatValue.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr int frameSpacing = 6;
constexpr int frameMargin = 11;
constexpr int widestField = 70;
constexpr int titlePointSize = 14;
constexpr int groupPointSize = 12;
constexpr int sliderMaximum = 99;
constexpr int sliderStart = 50;

QString translated(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}

QFrame *sunkenLine(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

/// The next free row (an empty grid still reports one row).
int nextRow(const QGridLayout *grid)
{
    return grid->count() == 0 ? 0 : grid->rowCount();
}

QLabel *rowLabel(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}
} // namespace

ZrSDataGenWizard::ZrSDataGenWizard(QWidget *parent) : ZrPropertiesPage(parent)
{
    // A name that is already set by now is kept.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ZrSDataGenWizard"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("ZrSDataGenWizard"));
    QMetaObject::connectSlotsByName(this);
}

void ZrSDataGenWizard::buildFrame(const char *context, const char *title, const char *group)
{
    // Installs the layout on the page itself. A widget takes only one layout, so this may run once
    // per page.
    frame = new QVBoxLayout(this);
    frame->setSpacing(frameSpacing);
    frame->setContentsMargins(frameMargin, frameMargin, frameMargin, frameMargin);
    auto *titleLabel = new QLabel(translated(context, title), this);
    titleLabel->setObjectName(QStringLiteral("title"));
    titleLabel->setFont(QFont(QStringLiteral("Arial"), titlePointSize, QFont::Bold));
    titleLabel->setWordWrap(true);
    frame->addWidget(titleLabel);
    // An empty group text skips the translation lookup; the label is still added, with no text.
    auto *groupLabel = new QLabel(*group ? translated(context, group) : QString(), this);
    groupLabel->setObjectName(QStringLiteral("group"));
    groupLabel->setFont(QFont(QStringLiteral("Arial"), groupPointSize));
    groupLabel->setWordWrap(true);
    frame->addWidget(groupLabel);
    frame->addWidget(sunkenLine(this));
}

QGridLayout *ZrSDataGenWizard::addGrid()
{
    auto *grid = new QGridLayout;
    grid->setSpacing(frameSpacing);
    // Hands the grid to the frame before any row is in it, so grids appear in the order of the
    // addGrid calls.
    frame->addLayout(grid);
    return grid;
}

void ZrSDataGenWizard::finishFrame(const char *context, const char *description)
{
    frame->addWidget(sunkenLine(this));
    auto *text = new QLabel(translated(context, description), this);
    text->setObjectName(QStringLiteral("description"));
    text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    text->setWordWrap(true);
    frame->addWidget(text);
    // The expanding spacer takes the spare height and keeps the rows together at the top.
    frame->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

QLineEdit *ZrSDataGenWizard::addField(QGridLayout *grid, const char *context, const char *label,
    const char *name, const char *defaultText)
{
    const int row = nextRow(grid);
    auto *edit = new QLineEdit(ZrSDataGenFormulas::localDefault(defaultText), this);
    edit->setObjectName(QLatin1String(name));
    edit->setMaximumWidth(widestField);
    QLabel *named = rowLabel(this, translated(context, label));
    // The buddy link is more than a keyboard aid: refusalOfCount follows it back to find the label
    // that names the field in its message.
    named->setBuddy(edit);
    grid->addWidget(named, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

QComboBox *ZrSDataGenWizard::addCombo(
    QGridLayout *grid, const char *context, const char *label, const char *name)
{
    const int row = nextRow(grid);
    auto *box = new QComboBox(this);
    box->setObjectName(QLatin1String(name));
    box->setMaximumWidth(widestField);
    grid->addWidget(rowLabel(this, translated(context, label)), row, 0);
    grid->addWidget(box, row, 1);
    return box;
}

// The index in the list is the column number: 0 is A, 25 is Z. A column outside the list, such as
// -1, leaves the first entry current.
QComboBox *ZrSDataGenWizard::addColumnCombo(
    QGridLayout *grid, const char *context, const char *label, const char *name, int column)
{
    QComboBox *box = addCombo(grid, context, label, name);
    box->addItems(QStringLiteral("A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P,Q,R,S,T,U,V,W,X,Y,Z")
                      .split(QLatin1Char(',')));
    if (column >= 0 && column < box->count())
        box->setCurrentIndex(column);
    return box;
}

QSlider *ZrSDataGenWizard::addSlider(
    QGridLayout *grid, const char *context, const char *label, const char *name)
{
    const int row = nextRow(grid);
    auto *bar = new QSlider(Qt::Horizontal, this);
    bar->setObjectName(QLatin1String(name));
    bar->setRange(0, sliderMaximum);
    bar->setValue(sliderStart);
    grid->addWidget(rowLabel(this, translated(context, label)), row, 0);
    grid->addWidget(bar, row, 1);
    return bar;
}

QString ZrSDataGenWizard::badFieldMessage()
{
    // The generators fill rows 0 .. count - 1 of one column.
    for (const QString &name : {QStringLiteral("numberTrials"), QStringLiteral("numTrials")}) {
        if (const QLineEdit *count = field(name))
            return refusalOfCount(count);
    }
    return QString();
}

QString ZrSDataGenWizard::refusalOfCount(const QLineEdit *count) const
{
    QString name;
    for (const QLabel *label : findChildren<QLabel *>()) {
        // Labels without a buddy, such as the title and the description, never match, as count is
        // not null here.
        if (label->buddy() == count)
            name = label->text();
    }
    const QString typed = count->text();
    // Text of blanks alone counts as empty and gets its own message.
    if (typed.trimmed().isEmpty()) {
        return tr("The %1 is empty. Type a whole number from 1 to %2.")
            .arg(name, QString::number(zrStatRowCount));
    }
    const double value = readCellNumber(typed);
    // Refuses text that gives no number, values below 1 and fractions: 2.5 differs from its floor
    // 2, while 3.0 equals its floor and passes.
    if (value == zrStatEmptyValue || value < 1 || value != std::floor(value)) {
        // One arg() call fills the markers in a single pass, so a "%3" inside the typed text is
        // not replaced in turn.
        return tr("The %1 \"%2\" is not a whole number from 1 to %3.")
            .arg(name, typed, QString::number(zrStatRowCount));
    }
    // The upper limit is left to the runner, whose answer is handed back unchanged.
    return ZrStatFormulaRunner::refusalOfRows(value);
}

QLineEdit *ZrSDataGenWizard::field(const QString &name) const
{
    return findChild<QLineEdit *>(name);
}

QComboBox *ZrSDataGenWizard::combo(const QString &name) const
{
    return findChild<QComboBox *>(name);
}

QSlider *ZrSDataGenWizard::slider(const QString &name) const
{
    return findChild<QSlider *>(name);
}

QStringList ZrSDataGenWizard::fieldTexts(const QStringList &names) const
{
    QStringList texts;
    for (const QString &name : names) {
        const QLineEdit *edit = field(name);
        // A missing field still adds an empty text, so the results stay in step with the names.
        texts << (edit ? edit->text() : QString());
    }
    return texts;
}

QString ZrSDataGenWizard::countArgument(const QString &name) const
{
    const QLineEdit *edit = field(name);
    return edit ? ZrSDataGenFormulas::typedCount(edit->text()) : QString();
}
