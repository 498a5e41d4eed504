/*
 * Builds a settings form in code and moves values both ways between its widgets and QSettings. The
 * constructor creates the widgets before loadSettings() fills them, because loading dereferences
 * them. A commit through update() or updateOptions() writes them back under the same keys, then
 * has ZrDraw5 and ZrLength reload what they keep in memory. Stored numbers become choices by exact
 * comparison with the constants below, so the reading and writing sides have to change together.
 */
#include "ZrDrawPreferencesPage.h"

#include "ZrColorButton.h"
#include "ZrDraw5.h"
#include "ZrLength.h"
#include "ZrSettingsWriter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {
constexpr int pageWidth = 310;
constexpr int pageHeight = 321;
/// "SelectTolerance": normal and increased (hundredths of a millimetre).
constexpr int normalSelectTolerance = 500;
constexpr int increasedSelectTolerance = 750;
/// "CPSize" of the three handle sizes.
constexpr int smallHandle = 5;
constexpr int mediumHandle = 7;
constexpr int largeHandle = 10;
/// "wdWrapType" of the three ways a picture sits in the word processor.
constexpr int wrapTextType = 0;
constexpr int inFrontOfTextType = 6;
constexpr int behindTextType = 5;

// These colours are fallbacks for missing keys; a stored colour takes precedence.
const QColor defaultWorkingLineColor(200, 200, 200);
const QColor defaultDarkWorkingLineColor(150, 150, 150);
const QColor defaultAttractedColor(255, 0, 0);

// The group must already have a layout, as one from radioGroup() does, because layout() is
// dereferenced here. Buttons sharing the group as parent exclude one another automatically, so no
// QButtonGroup is needed.
QRadioButton *radio(const QString &text, const char *name, QGroupBox *group)
{
    auto *button = new QRadioButton(text, group);
    button->setObjectName(QLatin1String(name));
    group->layout()->addWidget(button);
    return button;
}

QGroupBox *radioGroup(const QString &title, const char *name, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(name));
    // Constructing the layout with the group as parent installs it there, which is how radio()
    // finds it through layout().
    new QVBoxLayout(group);
    return group;
}

/// A label and its field in one grid row.
template<typename Field>
Field *gridRow(QGridLayout *grid, int row, const QString &text, const char *labelName,
    const char *fieldName, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(labelName));
    // Field needs a constructor that accepts the parent widget. Parenting also settles ownership:
    // label and field are deleted with the parent.
    auto *field = new Field(parent);
    field->setObjectName(QLatin1String(fieldName));
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    return field;
}

ZrColorButton *colorRow(QGridLayout *grid, int row, const QString &text, const char *labelName,
    const char *buttonName, QWidget *parent)
{
    auto *button = gridRow<ZrColorButton>(grid, row, text, labelName, buttonName, parent);
    // A free function has no tr() of its own; going through the class keeps the text in that
    // class's translation context.
    button->setToolTip(ZrDrawPreferencesPage::tr("Font color"));
    button->setText(QString());
    return button;
}
} // namespace

ZrDrawPreferencesPage::ZrDrawPreferencesPage(QWidget *parent) : ZrPropertiesPage(parent)
{
    buildForm();
    loadSettings();
}

void ZrDrawPreferencesPage::buildForm()
{
    resize(pageWidth, pageHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);

    auto *unitRow = new QHBoxLayout;
    auto *unitLabel = new QLabel(tr("Linear Measurement Unit"), this);
    unitLabel->setObjectName(QStringLiteral("label"));
    linear = new QComboBox(this);
    linear->setObjectName(QStringLiteral("linear"));
    linear->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Each item carries its unit number as data. That number, not the row, is stored and looked up
    // again, so the items can be reordered or translated without changing the meaning of saved
    // settings.
    linear->addItem(tr("mm"), int(ZrLength::Millimetre));
    linear->addItem(tr("cm"), int(ZrLength::Centimetre));
    linear->addItem(tr("inch"), int(ZrLength::Inch));
    linear->addItem(tr("point"), int(ZrLength::Point));
    unitRow->addWidget(unitLabel);
    unitRow->addWidget(linear);
    layout->addLayout(unitRow);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    auto *locations = new QGridLayout;
    defaultFileLocation = gridRow<QLineEdit>(
        locations, 0, tr("Default File Location"), "label_2", "defaultFileLocation", this);
    userGalleryLocation = gridRow<QLineEdit>(
        locations, 1, tr("User Gallery Location"), "label_3", "userGalleryLocation", this);
    layout->addLayout(locations);

    auto *groups = new QHBoxLayout;
    QGroupBox *sizes = radioGroup(tr("Control Point Size"), "groupBox", this);
    smallCP = radio(tr("Small"), "smallCP", sizes);
    medium = radio(tr("Medium"), "medium", sizes);
    large = radio(tr("Large"), "large", sizes);
    insertIntoWord = radioGroup(tr("Insert Into Word"), "insertIntoWord", this);
    wrapText = radio(tr("Wrap Text"), "wrapText", insertIntoWord);
    inFrontOfText = radio(tr("In Front Of Text"), "inFrontOfText", insertIntoWord);
    behindText = radio(tr("Behind Text"), "behindText", insertIntoWord);
    insertIntoWord->setEnabled(false);
    // Disabling the group already disables its buttons, but a child disabled explicitly stays so
    // even if the group is enabled later.
    wrapText->setEnabled(false);
    groups->addWidget(sizes);
    groups->addWidget(insertIntoWord);
    layout->addLayout(groups);

    auto *boxes = new QHBoxLayout;
    increaseSelectionArea = new QCheckBox(tr("Increase Selection Area"), this);
    increaseSelectionArea->setObjectName(QStringLiteral("increaseSelectionArea"));
    showBoundingRect = new QCheckBox(tr("Show Bounding Rectangle"), this);
    showBoundingRect->setObjectName(QStringLiteral("showBoundingRect"));
    boxes->addWidget(increaseSelectionArea);
    boxes->addWidget(showBoundingRect);
    layout->addLayout(boxes);

    auto *colours = new QGridLayout;
    normalWorkingLines
        = colorRow(colours, 0, tr("Normal Working Lines"), "label_4", "normalWorkingLines", this);
    darkWorkingLines
        = colorRow(colours, 1, tr("Dark Working Lines"), "label_5", "darkWorkingLines", this);
    attractedFigures
        = colorRow(colours, 2, tr("Attracted Figures"), "label_6", "attractedFigures", this);
    layout->addLayout(colours);
}

void ZrDrawPreferencesPage::loadSettings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Global"));
    // Only an exact 750 ticks the box. A stored 600 loads as unticked, and the next commit then
    // writes 500.
    increaseSelectionArea->setChecked(
        settings.value(QStringLiteral("SelectTolerance"), normalSelectTolerance).toInt()
        == increasedSelectTolerance);
    showBoundingRect->setChecked(
        settings.value(QStringLiteral("DrawBoundingRect"), false).toBool());
    normalWorkingLines->setColor(
        settings.value(QStringLiteral("WorkingLineColor"), defaultWorkingLineColor)
            .value<QColor>());
    darkWorkingLines->setColor(
        settings.value(QStringLiteral("DarkWorkingLineColor"), defaultDarkWorkingLineColor)
            .value<QColor>());
    attractedFigures->setColor(
        settings.value(QStringLiteral("AttractedColor"), defaultAttractedColor).value<QColor>());
    const int handle = settings.value(QStringLiteral("CPSize"), smallHandle).toInt();
    // A stored 7 yields false, true, false: medium becomes checked and, the group being exclusive,
    // releases the button that was checked before.
    smallCP->setChecked(handle == smallHandle);
    medium->setChecked(handle == mediumHandle);
    large->setChecked(handle == largeHandle);
    // The keys below carry their own prefixes. With the group still open, "Measurement/Length"
    // would be looked up as "Global/Measurement/Length".
    settings.endGroup();

    const QVariant unit = settings.value(QStringLiteral("Measurement/Length"), 2);
    bool isNumber = false;
    // toInt() returns 0 for text it cannot parse, which could pass for a real unit number, so the
    // flag is tested as well. Unparsable text and a number without an item both end at index -1,
    // an empty selection.
    const int unitNumber = unit.toInt(&isNumber);
    linear->setCurrentIndex(isNumber ? linear->findData(unitNumber) : -1);

    const int wrap = settings.value(QStringLiteral("Word/wdWrapType"), wrapTextType).toInt();
    // These buttons are loaded although their group is hidden, because updateOptions() writes the
    // key from them. A stored 5 checks behindText and is written back as 5; without this step it
    // would be replaced by 0.
    wrapText->setChecked(wrap == wrapTextType);
    inFrontOfText->setChecked(wrap == inFrontOfTextType);
    behindText->setChecked(wrap == behindTextType);
    insertIntoWord->hide();

    // A missing location key gives an invalid QVariant, whose text is empty, so the field is
    // simply blank.
    userGalleryLocation->setText(settings.value(QStringLiteral("Galleries/Location")).toString());
    defaultFileLocation->setText(settings.value(QStringLiteral("Default/Location")).toString());
}

// On this page update() means commit, not the repaint that QWidget::update() schedules. It goes
// through the virtual updateOptions(), so a subclass can change what a commit does.
void ZrDrawPreferencesPage::update()
{
    updateOptions();
}

void ZrDrawPreferencesPage::updateWidgets()
{
    // The page edits the settings themselves: shown again, it shows them
    // (after "Reset", the factory defaults).
    loadSettings();
}

void ZrDrawPreferencesPage::updateOptions()
{
    {
        // The inner block ends the writer's life before the reloads below, so whatever its
        // destructor does is finished by the time they run.
        ZrSettingsWriter writer;
        QSettings &settings = writer.settings();
        settings.beginGroup(QStringLiteral("Global"));
        settings.setValue(QStringLiteral("SelectTolerance"),
            increaseSelectionArea->isChecked() ? increasedSelectTolerance : normalSelectTolerance);
        settings.setValue(QStringLiteral("DrawBoundingRect"), showBoundingRect->isChecked());
        // The colour is stored as a QColor variant, the form that loadSettings() takes out with
        // value<QColor>().
        settings.setValue(QStringLiteral("WorkingLineColor"), normalWorkingLines->color);
        settings.setValue(QStringLiteral("DarkWorkingLineColor"), darkWorkingLines->color);
        settings.setValue(QStringLiteral("AttractedColor"), attractedFigures->color);
        // Small is the starting value, so 5 is written when neither of the other two is checked;
        // large gives 10 and medium 7.
        int handle = smallHandle;
        if (large->isChecked())
            handle = largeHandle;
        else if (medium->isChecked())
            handle = mediumHandle;
        settings.setValue(QStringLiteral("CPSize"), handle);
        settings.endGroup();

        // At index -1 currentData() is invalid and its toInt() would be 0, so writing without this
        // test would replace the stored unit with 0.
        if (linear->currentIndex() >= 0)
            settings.setValue(QStringLiteral("Measurement/Length"), linear->currentData().toInt());
        int wrap = wrapTextType;
        if (behindText->isChecked())
            wrap = behindTextType;
        else if (inFrontOfText->isChecked())
            wrap = inFrontOfTextType;
        settings.setValue(QStringLiteral("Word/wdWrapType"), wrap);
        settings.setValue(QStringLiteral("Galleries/Location"), userGalleryLocation->text());
        settings.setValue(QStringLiteral("Default/Location"), defaultFileLocation->text());
    }
    // Saving alone does not refresh the values already held in memory. takeFactoryDefaults() makes
    // the same two calls after a reset.
    ZrDraw5::loadGlobalSettings();
    ZrLength::reloadMeasurementUnit();
}
