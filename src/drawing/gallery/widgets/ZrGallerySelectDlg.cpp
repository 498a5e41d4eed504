/*
 * Runs the dialog that browses galleries, edits their texts and reorders, deletes or adds content.
 * The collection holds the current gallery and figure; the widgets mirror it, and each slot
 * changes the collection first and then refreshes the widgets. Edits to the text fields just raise
 * needSave, and saveCurrentGallery later writes them to whatever is current in the collection. It
 * must therefore run before the selection moves. Filling the fields from code raises the flag as
 * well, so the methods that load them clear it last.
 */
#include "ZrGallerySelectDlg.h"

#include "ZrGallery.h"
#include "ZrGalleryAddTo.h"
#include "ZrGalleryCollection.h"
#include "ZrInteraction.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int layoutSpacing = 6;
constexpr int layoutMargin = 11;

// Starts from the application's default font, so just the size and weight differ from the other
// widgets.
QFont fontOf(int points, bool bold)
{
    QFont font;
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}
} // namespace

ZrGallerySelectDlg::ZrGallerySelectDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Select Gallery Figure"));
    resize(589, 496);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(layoutSpacing);
    layout->setContentsMargins(layoutMargin, layoutMargin, layoutMargin, layoutMargin);

    auto *left = new QVBoxLayout;
    left->setSpacing(layoutSpacing);
    galleryTitle = new QComboBox(this);
    galleryTitle->setObjectName(QStringLiteral("galleryTitle"));
    galleryTitle->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    galleryTitle->view()->setMinimumHeight(400);
    left->addWidget(galleryTitle);
    figureDisplay = new QScrollArea(this);
    figureDisplay->setObjectName(QStringLiteral("figureDisplay"));
    figureDisplay->setMinimumSize(350, 450);
    // The display stretches with the viewport but never below its minimum size, so
    // updateMinimumSize decides when scroll bars appear.
    figureDisplay->setWidgetResizable(true);
    // Created without a parent because setWidget hands it to the scroll area, which then owns it.
    display = new ZrGalleryDisplayWidget;
    figureDisplay->setWidget(display);
    left->addWidget(figureDisplay);
    layout->addLayout(left);

    auto *right = new QVBoxLayout;
    right->setSpacing(layoutSpacing);
    galleryTitleLabel = new QLabel(tr("Gallery Title"), this);
    galleryTitleLabel->setObjectName(QStringLiteral("galleryTitleLabel"));
    right->addWidget(galleryTitleLabel);
    galleryTitleEdit = new QLineEdit(this);
    // The plain name "galleryTitle" already belongs to the combo, so the edit needs another one
    // for lookups by object name.
    galleryTitleEdit->setObjectName(QStringLiteral("galleryTitle_2"));
    galleryTitleEdit->setFont(fontOf(12, true));
    right->addWidget(galleryTitleEdit);
    auto *label2 = new QLabel(tr("Gallery Description"), this);
    label2->setObjectName(QStringLiteral("label_2"));
    right->addWidget(label2);
    galleryDescription = new QPlainTextEdit(this);
    galleryDescription->setObjectName(QStringLiteral("galleryDescription"));
    galleryDescription->setFont(fontOf(10, true));
    right->addWidget(galleryDescription);
    auto *label3 = new QLabel(tr("Figure Description"), this);
    label3->setObjectName(QStringLiteral("label_3"));
    right->addWidget(label3);
    figureDescription = new QPlainTextEdit(this);
    figureDescription->setObjectName(QStringLiteral("figureDescription"));
    figureDescription->setFont(fontOf(11, false));
    right->addWidget(figureDescription);
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(layoutSpacing);
    addGalleryButton = button(this, "addGallery", tr("Add Gallery"));
    moveUpButton = button(this, "moveUp", tr("Move Up"));
    deleteFigureButton = button(this, "deleteFigure", tr("Delete Figure"));
    moveDownButton = button(this, "moveDown", tr("Move Down"));
    grid->addWidget(addGalleryButton, 0, 0);
    grid->addWidget(moveUpButton, 0, 1);
    grid->addWidget(deleteFigureButton, 1, 0);
    grid->addWidget(moveDownButton, 1, 1);
    right->addLayout(grid);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    right->addWidget(buttonBox);
    layout->addLayout(right);

    // Connected after the widgets are built. currentIndexChanged also fires when code changes the
    // row, so filling the combo runs changeGallery too.
    connect(galleryTitle, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &ZrGallerySelectDlg::changeGallery);
    connect(display, &ZrGalleryDisplayWidget::click, this, &ZrGallerySelectDlg::changeFigure);
    connect(
        display, &ZrGalleryDisplayWidget::doubleClick, this, &ZrGallerySelectDlg::changeAndExit);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &ZrGallerySelectDlg::saveAndExit);
    // textChanged reports text set by code as well as typing, which is why loading a field has to
    // be followed by clearing needSave.
    connect(galleryDescription, &QPlainTextEdit::textChanged, this,
        &ZrGallerySelectDlg::needSaveChanged);
    connect(figureDescription, &QPlainTextEdit::textChanged, this,
        &ZrGallerySelectDlg::needSaveChanged);
    connect(galleryTitleEdit, &QLineEdit::textChanged, this, &ZrGallerySelectDlg::needSaveChanged);
    connect(moveUpButton, &QPushButton::released, this, &ZrGallerySelectDlg::moveUp);
    connect(moveDownButton, &QPushButton::released, this, &ZrGallerySelectDlg::moveDown);
    connect(addGalleryButton, &QPushButton::released, this, &ZrGallerySelectDlg::addGallery);
    connect(deleteFigureButton, &QPushButton::released, this, &ZrGallerySelectDlg::deleteFigure);
}

void ZrGallerySelectDlg::setCollection(ZrGalleryCollection *value)
{
    collection = value;
    if (!collection)
        return;
    // Kept because filling the combo runs changeGallery, which makes another gallery current; the
    // index is put back right after.
    const int g = collection->currentGalleryIndex();
    fillGalleryCombo();
    collection->setCurrentGallery(g);
    // The rows are sorted by name, so the row is looked up by the gallery index stored in it.
    // findData answers -1 when there is none, which leaves the combo without a selection.
    const int row = galleryTitle->findData(collection->currentGalleryIndex(), Qt::UserRole);
    galleryTitle->setCurrentIndex(row);
    // Set here explicitly, since setCurrentIndex emits nothing when the row is already the current
    // one.
    galleryDescription->setPlainText(collection->currentGalleryDescription());
    figureDescription->setPlainText(collection->currentFigureDescription());
    display->collection = collection;
    if (g >= 0)
        showThumbnails();
    needSave = false;
}

void ZrGallerySelectDlg::fillGalleryCombo()
{
    // Clearing a filled combo calls changeGallery(-1), which saves pending edits and leaves the
    // collection's current gallery alone. The first addItem below then selects row 0 and makes
    // gallery 0 current. A caller that wants to keep the selection must save and restore it.
    galleryTitle->clear();
    if (!collection->loaded)
        collection->load(collection->factoryFolder, collection->userFolder);
    for (int i = 0; i < collection->count(); ++i)
        galleryTitle->addItem(collection->galleryName(i), i);
    galleryTitle->model()->sort(0);
}

void ZrGallerySelectDlg::showThumbnails()
{
    // The display holds its own list, so this has to follow each change to the gallery or its
    // figures. The new minimum size lets the scroll area adapt to the new count.
    display->thumbnails = collection->currentThumbnails();
    display->updateMinimumSize();
    display->update();
}

int ZrGallerySelectDlg::comboGallery() const
{
    // Answers the stored gallery index, not the row, because sorting separates the two.
    return galleryTitle->currentIndex() < 0 ? -1 : galleryTitle->currentData(Qt::UserRole).toInt();
}

void ZrGallerySelectDlg::reportWriteFailure()
{
    // value() yields null for an index outside the list, -1 included, and the message then shows
    // an empty path. Call this straight after the failed operation, while lastError still
    // describes it.
    ZrGallery *gallery = collection->galleries.value(collection->currentGalleryIndex());
    const QString path = gallery ? gallery->path : QString();
    ZrInteraction::warning(this, QStringLiteral("Zr Draw"),
        tr("Cannot write file %1:\n%2.")
            .arg(QDir::toNativeSeparators(path), collection->lastError));
}

void ZrGallerySelectDlg::needSaveChanged()
{
    needSave = true;
}

void ZrGallerySelectDlg::saveCurrentGallery()
{
    if (!needSave || !collection)
        return;
    // These setters act on the collection's current gallery and figure, so the fields must still
    // belong to them when this runs.
    collection->setCurrentGalleryDescription(galleryDescription->toPlainText());
    collection->setCurrentFigureDescription(figureDescription->toPlainText());
    collection->setGalleryTitle(collection->currentGalleryIndex(), galleryTitleEdit->text());
    if (!collection->saveCurrentGallery())
        reportWriteFailure();
    // Cleared after a failed write too, so the warning does not return until another edit.
    needSave = false;
}

void ZrGallerySelectDlg::changeGallery(int row)
{
    if (!collection)
        return;
    // Comes before setCurrentGallery: the fields still show the old gallery, and saving later
    // would put its texts into the new one.
    saveCurrentGallery();
    const int g = comboGallery();
    if (g >= 0 && g < collection->count())
        collection->setCurrentGallery(g);
    showThumbnails();
    figureDescription->setPlainText(collection->currentFigureDescription());
    galleryDescription->setPlainText(collection->currentGalleryDescription());
    // Looked up after the switch, so the rights below follow the gallery now shown.
    ZrGallery *current = collection->galleries.value(collection->currentGalleryIndex());
    // Factory galleries can be viewed but not edited; the same holds when no gallery or no row is
    // chosen.
    const bool locked = !current || current->factory || row == -1;
    galleryDescription->setReadOnly(locked);
    figureDescription->setReadOnly(locked);
    // The opposite of locked, as a combo reports rows from -1 upwards. It hides the title and the
    // figure buttons where editing is barred.
    const bool userGallery = current && !current->factory && row >= 0;
    for (QWidget *w : {static_cast<QWidget *>(galleryTitleLabel),
             static_cast<QWidget *>(galleryTitleEdit), static_cast<QWidget *>(moveDownButton),
             static_cast<QWidget *>(moveUpButton), static_cast<QWidget *>(deleteFigureButton)})
        w->setVisible(userGallery);
    galleryTitleEdit->setText(collection->currentGalleryTitle());
    update();
    // The texts loaded above raised the flag through textChanged; left set, the next switch would
    // save an unedited gallery.
    needSave = false;
}

void ZrGallerySelectDlg::changeFigure(int i)
{
    if (!collection)
        return;
    // Saved first, because the description on screen belongs to the figure being left.
    saveCurrentGallery();
    collection->setCurrent(comboGallery(), i);
    // The thumbnails stay the same; the repaint moves the red outline to the new current figure.
    display->update();
    figureDescription->setPlainText(collection->currentFigureDescription());
    needSave = false;
}

void ZrGallerySelectDlg::changeAndExit(int i)
{
    // The first press of a double click has already selected the figure. Repeating it does no
    // harm, and pending edits are saved before the dialog closes.
    changeFigure(i);
    accept();
}

void ZrGallerySelectDlg::saveAndExit()
{
    saveCurrentGallery();
    accept();
}

void ZrGallerySelectDlg::moveUp()
{
    if (!collection || collection->currentGalleryIndex() < 0)
        return;
    if (!collection->moveCurrentFigureUp())
        reportWriteFailure();
    // Fetched again after a failure too, so the display shows the order the collection now holds.
    showThumbnails();
}

void ZrGallerySelectDlg::moveDown()
{
    if (!collection || collection->currentGalleryIndex() < 0)
        return;
    if (!collection->moveCurrentFigureDown())
        reportWriteFailure();
    showThumbnails();
}

void ZrGallerySelectDlg::deleteFigure()
{
    if (!collection || collection->currentGalleryIndex() < 0)
        return;
    // Anything but Ok, such as closing the box, leaves the figure in place.
    if (ZrInteraction::question(nullptr, tr("Delete Figure"), tr("Confirm Figure Deletion"),
            QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    if (!collection->deleteCurrentFigure())
        reportWriteFailure();
    showThumbnails();
}

void ZrGallerySelectDlg::addGallery()
{
    if (!collection)
        return;
    ZrGalleryCreateDlg create;
    if (ZrInteraction::instance().runDialog(&create) != QDialog::Accepted)
        return;
    // Shows lastError directly, since reportWriteFailure would name the file of the current
    // gallery rather than the one being created.
    if (!collection->createGallery(create.lineEdit->text()))
        ZrInteraction::warning(this, QStringLiteral("Zr Draw"), collection->lastError);
    // Refilled even when creation failed; the refill runs changeGallery and so reloads the text
    // fields as well.
    fillGalleryCombo();
    showThumbnails();
}
