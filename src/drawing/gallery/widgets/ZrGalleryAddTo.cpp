/*
 * Builds two small modal-style forms, one that picks a user gallery and one that asks for a new
 * gallery's title. Both share the layout and button helpers, whose buttons end the dialog through
 * accept or reject. The picker is filled by setCollection and read through chosenGallery after it
 * closes. The title form checks nothing itself, so its caller reads lineEdit once the dialog is
 * accepted.
 */
#include "ZrGalleryAddTo.h"

#include "ZrGallery.h"
#include "ZrGalleryCollection.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
constexpr int layoutSpacing = 6;
constexpr int layoutMargin = 11;

// Nested layouts get the spacing alone and keep their default margins, so the outer margin is not
// added twice.
void setUpLayout(QBoxLayout *layout, bool topLevel)
{
    layout->setSpacing(layoutSpacing);
    if (topLevel)
        layout->setContentsMargins(layoutMargin, layoutMargin, layoutMargin, layoutMargin);
}

QDialogButtonBox *okCancel(QDialog *dialog)
{
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    box->setObjectName(QStringLiteral("buttonBox"));
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}
} // namespace

ZrGalleryAddTo::ZrGalleryAddTo(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Select Gallery to Add To"));
    resize(382, 69);
    auto *layout = new QVBoxLayout(this);
    setUpLayout(layout, true);
    galleries = new QComboBox(this);
    galleries->setObjectName(QStringLiteral("galleries"));
    layout->addWidget(galleries);
    auto *row = new QHBoxLayout;
    setUpLayout(row, false);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonBox = okCancel(this);
    row->addWidget(buttonBox);
    layout->addLayout(row);
}

void ZrGalleryAddTo::setCollection(ZrGalleryCollection *value)
{
    collection = value;
    if (!collection)
        return;
    const int current = collection->currentGalleryIndex();
    galleries->clear();
    for (int i = 0; i < collection->count(); ++i) {
        // Factory galleries are skipped and the rows sorted afterwards, so a row number is no
        // gallery index. The index travels as item data: with 0 factory, 1 "Zeta" and 2 "Alpha",
        // row 0 ends up as "Alpha" holding 2.
        ZrGallery *gallery = collection->galleries.at(i);
        if (!gallery->factory)
            galleries->addItem(tr("User - ") + gallery->galleryTitle(), i);
    }
    galleries->model()->sort(0);
    collection->setCurrentGallery(current);
}

int ZrGalleryAddTo::chosenGallery() const
{
    // Without the row test an empty combo would yield an invalid variant, whose toInt() is 0, a
    // real gallery index.
    return galleries->currentIndex() < 0 ? -1 : galleries->currentData(Qt::UserRole).toInt();
}

ZrGalleryCreateDlg::ZrGalleryCreateDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Create New Gallery"));
    resize(332, 100);
    auto *layout = new QVBoxLayout(this);
    setUpLayout(layout, true);
    auto *group = new QGroupBox(tr("Gallery Title"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto *inside = new QVBoxLayout(group);
    setUpLayout(inside, false);
    lineEdit = new QLineEdit(group);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    inside->addWidget(lineEdit);
    layout->addWidget(group);
    buttonBox = okCancel(this);
    layout->addWidget(buttonBox);
}
