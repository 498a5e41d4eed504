/*
 * Builds the page and moves values between its widgets and the ZrEOptions record given to the
 * constructor. setupUi creates the widgets from a table of groups; updateWidgets copies the record
 * into them and sets the enabled states, and updateOptions copies them back. Both directions use
 * choiceFields, which pairs each radio group with one int of the record. The Group enum, the form
 * table and that list therefore have to keep the same order.
 */
#include "ZrEOptionsVectorPage.h"

#include "ZrImageUtilities.h"

#include "ZrEOptions.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

namespace Ui {
struct ZrEOptionsVectorPage
{
    // Indexes group, choices, the form table and the result of choiceFields alike. GroupCount has
    // to stay last, because it sizes those arrays and ends the loops over them.
    enum Group { DoubleCapitals, Display, Arrows, Recognition, GroupCount };

    QCheckBox *autorecognition;
    QCheckBox *detectColumnVectors;
    QFrame *line;
    QGroupBox *group[GroupCount];
    // The radio buttons of each group, in table order from top to bottom. The lists start empty
    // and setupUi appends to them, so it may run only once per form.
    QList<QAbstractButton *> choices[GroupCount];
    /// "a" to "z".
    QCheckBox *letters[26];

    void setupUi(QWidget *page)
    {
        auto tr = [](const char *text) {
            return QCoreApplication::translate("ZrEOptionsVectorPage", text);
        };
        page->resize(426, 330);
        autorecognition = new QCheckBox(tr("Attempt Automatic Recognition of Vectors"), page);
        autorecognition->setObjectName(QStringLiteral("autorecognition"));
        detectColumnVectors = new QCheckBox(tr("Use Commas for Column Vectors"), page);
        detectColumnVectors->setObjectName(QStringLiteral("detectColumnVectors"));
        line = new QFrame(page);
        line->setObjectName(QStringLiteral("line"));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);

        struct Choice
        {
            const char *name;
            const char *text;
            const char *picture; ///< null: no picture label
        };
        // One group box and its buttons. The array has room for four, and count says how many are
        // filled: the unused entries hold null names and texts, so loops stop at count. "Arrow
        // Style" fills two of the four.
        struct GroupForm
        {
            const char *name;
            const char *title;
            std::array<Choice, 4> buttons;
            int count;
        };
        // The rows follow the order of Group, since the loop below uses the same index for the
        // row, the box and the button list.
        static const GroupForm forms[GroupCount] = {
            {"groupBox", "Treat Double Capitals As",
                {{{"DCIgnore", "Ignore", ":/Options/DCNone.png"},
                    {"DCVectors", "Vectors", ":/Options/DCVector.png"},
                    {"DCLineSegments", "Line Segments", ":/Options/DCLineSegment.png"},
                    {"DCLines", "Lines", ":/Options/DCLine.png"}}},
                4},
            {"groupBox_2", "Lowercase Vectors",
                {{{"LCBold", "Bold", ":/Options/LCBold.png"},
                    {"LCLineBelow", "Line Below", ":/Options/LCLineBelow.png"},
                    {"LCTildeBelow", "Tilde Below", ":/Options/LCTildeBelow.png"},
                    {"LCArrow", "Arrow", ":/Options/LCArrow.png"}}},
                4},
            {"groupBox_3", "Arrow Style",
                {{{"arrowTriangle", "Triangle", nullptr}, {"arrowLines", "Lines", nullptr}}}, 2},
            {"groupBox_4", "Lowercase Vectors",
                {{{"LCIgnore", "Ignore", nullptr}, {"LCBestGuess", "Best Guess", nullptr},
                    {"LCSelectLetters", "Select Letters", nullptr}}},
                3},
        };
        // Runs on across the groups, so that label names stay unique on the page: the first
        // picture is "label", the second "label_2", and the eighth and last "label_8".
        int pictureLabel = 0;
        QVBoxLayout *recognitionColumn = nullptr;
        for (int g = 0; g < GroupCount; ++g) {
            const GroupForm &form = forms[g];
            group[g] = new QGroupBox(tr(form.title), page);
            group[g]->setObjectName(QLatin1String(form.name));
            auto *grid = new QGridLayout;
            for (int index = 0; index < form.count; ++index) {
                const Choice &choice = form.buttons[index];
                // The group box as parent makes the buttons of one group exclusive among
                // themselves, because Qt groups auto-exclusive buttons by their parent.
                auto *button = new QRadioButton(tr(choice.text), group[g]);
                button->setObjectName(QLatin1String(choice.name));
                grid->addWidget(button, index, 0);
                choices[g].append(button);
                if (choice.picture) {
                    auto *picture = new QLabel(group[g]);
                    picture->setObjectName(pictureLabel == 0
                            ? QStringLiteral("label")
                            : QStringLiteral("label_%1").arg(pictureLabel + 1));
                    picture->setPixmap(paletteFollowingPixmap(QLatin1String(choice.picture)));
                    grid->addWidget(picture, index, 1);
                    ++pictureLabel;
                }
            }
            // The recognition box is split into the radio buttons on the left and the letter grid
            // on the right; the other boxes hold one column. The stretch keeps the buttons at the
            // top when the box grows.
            if (g == Recognition) {
                auto *row = new QHBoxLayout(group[g]);
                recognitionColumn = new QVBoxLayout;
                recognitionColumn->addLayout(grid);
                recognitionColumn->addStretch(1);
                row->addLayout(recognitionColumn);
                auto *letterGrid = new QGridLayout;
                for (int letter = 0; letter < 26; ++letter) {
                    const QString name(QChar(u'a' + letter));
                    letters[letter] = new QCheckBox(name, group[g]);
                    letters[letter]->setObjectName(name);
                    // Column by column: a b c d, then e f g h ...; w and x
                    // close the two short columns.
                    const bool wide = letter == 22 || letter == 23;
                    // For w (22) this gives row 2, column 5, and for x (23) row 3, column 5.
                    // Column 6 holds just y and z in rows 0 and 1, so w and x can each span into
                    // it.
                    letterGrid->addWidget(letters[letter], letter % 4, letter / 4, 1, wide ? 2 : 1);
                }
                row->addLayout(letterGrid, 1);
            } else {
                auto *column = new QVBoxLayout(group[g]);
                column->addLayout(grid);
                column->addStretch(1);
            }
        }

        auto *outer = new QVBoxLayout(page);
        auto *checks = new QHBoxLayout;
        checks->addWidget(autorecognition);
        checks->addWidget(detectColumnVectors);
        outer->addLayout(checks);
        outer->addWidget(line);
        auto *groups = new QHBoxLayout;
        groups->addWidget(group[DoubleCapitals]);
        groups->addWidget(group[Display]);
        groups->addWidget(group[Arrows]);
        outer->addLayout(groups);
        outer->addWidget(group[Recognition]);
        outer->addStretch(1);
    }
};
} // namespace Ui

namespace {
using Form = Ui::ZrEOptionsVectorPage;

// Pointers to the record's ints, in the order of Group: Recognition, for example, maps to
// LowerCase. They point into o, so they must not outlive it; both callers use them at once and
// drop them.
std::array<int *, Form::GroupCount> choiceFields(ZrEOptions &o)
{
    return {&o.DoubleCaps, &o.DisplayVect, &o.ArrowHeadStyle, &o.LowerCase};
}

/// LowerCase value of "Select Letters".
constexpr int selectLetters = 2;
} // namespace

ZrEOptionsVectorPage::ZrEOptionsVectorPage(ZrEOptions *options, QWidget *parent)
    : ZrEOptionsPageBase(options, parent), ui(std::make_unique<Ui::ZrEOptionsVectorPage>())
{
    ui->setupUi(this);
    // clicked comes from user action and not from setChecked, so updateWidgets can tick this box
    // without setting off another refresh.
    connect(ui->autorecognition, &QAbstractButton::clicked, this, &ZrPropertiesPage::update);
}

ZrEOptionsVectorPage::~ZrEOptionsVectorPage() = default;

void ZrEOptionsVectorPage::updateWidgets()
{
    // Without a record the widgets keep the state they have.
    if (!options)
        return;
    ui->autorecognition->setChecked(options->UseAutomaticVectors);
    ui->detectColumnVectors->setChecked(options->DetectColumnVectors);
    const auto fields = choiceFields(*options);
    for (int g = 0; g < Form::GroupCount; ++g)
        ZrEChoice::select(ui->choices[g], *fields[g]);
    // The enabled states are worked out from the record and not from the widgets, so a changed
    // tick counts here once updateOptions has stored it.
    const bool recognise = options->UseAutomaticVectors;
    // The letters matter with recognition on and "Select Letters" chosen. With LowerCase 1 ("Best
    // Guess") they show their ticks but are disabled.
    const bool lettersEnabled = recognise && options->LowerCase == selectLetters;
    for (int letter = 0; letter < 26; ++letter) {
        ui->letters[letter]->setChecked(options->Letters[letter]);
        ui->letters[letter]->setEnabled(lettersEnabled);
    }
    // Arrows is left out on purpose of the list: the arrow style stays selectable with recognition
    // off, as does the column vector box.
    for (int g : {Form::DoubleCapitals, Form::Display, Form::Recognition}) {
        for (QAbstractButton *button : ui->choices[g])
            button->setEnabled(recognise);
    }
}

void ZrEOptionsVectorPage::updateOptions()
{
    // Without a record there is nowhere to store the values, and choiceFields would dereference
    // null.
    if (!options)
        return;
    options->UseAutomaticVectors = ui->autorecognition->isChecked();
    options->DetectColumnVectors = ui->detectColumnVectors->isChecked();
    const auto fields = choiceFields(*options);
    for (int g = 0; g < Form::GroupCount; ++g)
        ZrEChoice::store(ui->choices[g], *fields[g]);
    // Disabled letters are stored as well, so a selection survives while recognition is off or
    // another choice is active. Index 0 is "a" and 25 is "z".
    for (int letter = 0; letter < 26; ++letter)
        options->Letters[letter] = ui->letters[letter]->isChecked();
}
