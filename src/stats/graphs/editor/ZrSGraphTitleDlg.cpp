/*
 * Edits one title of a statistics graph through pointers into the document's options. The
 * constructor builds the controls, then the part code decides which text, equation flag, font and
 * colour bind() receives; bind() keeps the four pointers and fills the controls from them.
 * accept() writes the controls back through the same pointers, while Cancel leaves the document as
 * it was. The document must therefore outlive the dialog. Without a document, or with a part code
 * that is not a title, nothing is bound and OK merely closes.
 */
#include "ZrSGraphTitleDlg.h"

#include "ZrAxesPageFields.h"
#include "ZrColorButton.h"
#include "ZrFontSizeCombo.h"
#include "ZrNumberText.h"
#include "ZrStatData3.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int dialogWidth = 205;
constexpr int dialogHeight = 126;
constexpr int styleButtonWidth = 27;
constexpr int styleButtonHeight = 23;
constexpr int styleFontPoints = 13;

// One flag picks the look of both style buttons: true gives an upright bold face, false an italic
// one of normal weight.
QPushButton *styleButton(QWidget *parent, const QString &name, const QString &label, bool bold)
{
    auto *button = new QPushButton(label, parent);
    button->setObjectName(name);
    button->setCheckable(true);
    QFont face(QStringLiteral("Times New Roman"), styleFontPoints);
    face.setBold(bold);
    face.setItalic(!bold);
    button->setFont(face);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setMinimumSize(styleButtonWidth, styleButtonHeight);
    button->setMaximumSize(styleButtonWidth, styleButtonHeight);
    return button;
}
} // namespace

ZrSGraphTitleDlg::ZrSGraphTitleDlg(ZrStatData3 *statDocument, int partCode, QWidget *parent)
    : QDialog(parent), document(statDocument), part(partCode)
{
    setObjectName(QStringLiteral("ZrSGraphTitleDlg"));
    resize(dialogWidth, dialogHeight);
    setWindowTitle(tr("Edit Title"));
    auto *rows = new QVBoxLayout(this);
    rows->setSpacing(6);
    rows->setContentsMargins(11, 11, 11, 11);
    auto *first = new QHBoxLayout;
    first->setSpacing(6);
    title = new QLineEdit(this);
    title->setObjectName(QStringLiteral("title"));
    titleEqn = new QCheckBox(tr("Eqn"), this);
    titleEqn->setObjectName(QStringLiteral("titleEqn"));
    first->addWidget(title);
    first->addWidget(titleEqn);
    rows->addLayout(first);
    titleFontName = new QFontComboBox(this);
    titleFontName->setObjectName(QStringLiteral("titleFontName"));
    rows->addWidget(titleFontName);
    auto *third = new QHBoxLayout;
    third->setSpacing(2);
    titleFontSize = new ZrFontSizeCombo(this);
    titleFontSize->setObjectName(QStringLiteral("titleFontSize"));
    titleFontSize->setEditable(true);
    titleBold = styleButton(this, QStringLiteral("titleBold"), tr("B"), true);
    titleItalic = styleButton(this, QStringLiteral("titleItalic"), tr("i"), false);
    titleColor = new ZrColorButton(this);
    titleColor->setObjectName(QStringLiteral("titleColor"));
    titleColor->setText(QString());
    third->addWidget(titleFontSize);
    third->addWidget(titleBold);
    third->addWidget(titleItalic);
    third->addWidget(titleColor);
    rows->addLayout(third);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    rows->addWidget(buttonBox);
    // Goes to this class's accept(), which writes the title before closing; Cancel goes straight
    // to QDialog and skips the writing.
    connect(buttonBox, &QDialogButtonBox::accepted, this, &ZrSGraphTitleDlg::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The controls exist by now, but the pointers stay null, so isBound() is false and accept()
    // writes nothing.
    if (!document)
        return;
    // References, not copies: the addresses handed to bind() must point into the document itself,
    // because accept() writes through them after this constructor has ended.
    ZrOptionStat3 &options = document->options;
    ZrOptionAxes2 &x = options.plane.xAxis;
    ZrOptionAxes2 &y = options.plane.yAxis;
    switch (part) {
    case 0:
        bind(&options.title, &options.titleIsEquation, &options.titleFont, &options.titleColor);
        setWindowTitle(tr("Edit Title"));
        break;
    case 8:
        bind(&x.notateMid, &x.notateMidEqn, &x.notateMidFont, &x.notateMidColor);
        setWindowTitle(tr("x Axis Mid"));
        break;
    case 9:
        bind(&x.notateEnd, &x.notateEndEqn, &x.notateEndFont, &x.notateEndColor);
        setWindowTitle(tr("x Axis End"));
        break;
    case 13:
        bind(&y.notateMid, &y.notateMidEqn, &y.notateMidFont, &y.notateMidColor);
        setWindowTitle(tr("y Axis Mid"));
        break;
    case 14:
        bind(&y.notateEnd, &y.notateEndEqn, &y.notateEndFont, &y.notateEndColor);
        setWindowTitle(tr("y Axis End"));
        break;
    // Leaves the pointers null, which is how isBound() tells that the code names no title.
    default:
        break;
    }
}

// All four pointers must be valid, since they are read at once to fill the controls. They are set
// together, so either all are null or none is.
void ZrSGraphTitleDlg::bind(
    QString *boundText, bool *boundEquation, QFont *boundFont, QColor *boundColour)
{
    text = boundText;
    equation = boundEquation;
    font = boundFont;
    colour = boundColour;
    titleFontName->setCurrentFont(*font);
    titleFontSize->setEditText(formatPlainNumber(font->pointSize()));
    titleBold->setChecked(font->bold());
    titleItalic->setChecked(font->italic());
    titleColor->setColor(*colour);
    title->setText(*text);
    titleEqn->setChecked(*equation);
}

void ZrSGraphTitleDlg::accept()
{
    if (text && font && colour && equation) {
        QFont chosen = titleFontName->currentFont();
        // Read before the bound font is replaced. The family combo's font brings a size of its
        // own, which must not slip into the title. QFont reports -1 for a font sized in pixels;
        // then the combo's size is used instead.
        const double keptSize = font->pointSizeF();
        chosen.setPointSizeF(keptSize > 0 ? keptSize : chosen.pointSizeF());
        double points = 0;
        // The typed size wins only if it reads as a number above zero. With a title of 12 points,
        // "14" gives 14, while "abc" or "0" leaves 12.
        if (ZrAxesPageFields::readPoints(titleFontSize->currentText(), &points) && points > 0)
            chosen.setPointSizeF(points);
        chosen.setBold(titleBold->isChecked());
        chosen.setItalic(titleItalic->isChecked());
        *font = chosen;
        *colour = titleColor->color;
        *text = title->text();
        *equation = titleEqn->isChecked();
    }
    // Comes last, so the document already holds the new title when the caller learns that the
    // dialog was accepted.
    QDialog::accept();
}
