/*
 * Puts the statistics editor and an OK button into one dialog and passes the widget to be edited
 * on to that editor.
 */
#include "ZrStatProperties.h"

#include "ZrSDataPane.h"
#include "ZrSDataTable.h"
#include "ZrSMainWidget.h"

namespace {
constexpr int initialWidth = 800;
constexpr int initialHeight = 500;
} // namespace

ZrStatProperties::ZrStatProperties(QWidget *parent)
    : QDialog(parent), buttons(QDialogButtonBox::Ok, Qt::Horizontal)
{
    editor = new ZrSMainWidget(nullptr);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ZrStatProperties"));
    resize(initialWidth, initialHeight);
    setWindowTitle(tr("Statistics Graph Properties"));
    QMetaObject::connectSlotsByName(this);
    layout.addWidget(editor);
    layout.addWidget(&buttons);
    setLayout(&layout);
    connect(&buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Selected cells highlight their points: the page shows none once closed.
    connect(this, &QDialog::finished, this, [this] {
        // finished follows accepting and rejecting alike, so leaving with Escape clears the
        // selection too.
        if (ZrSDataTable *table = editor->dataPane() ? editor->dataPane()->table() : nullptr)
            table->clearSelection();
    });
}

ZrStatProperties::~ZrStatProperties()
{
    // setLayout made the editor a child of the dialog; deleting it here takes it out of the child
    // list, so QWidget's destructor does not delete it again.
    delete editor;
    editor = nullptr;
}

void ZrStatProperties::setStatWidget(ZrStatWidget *widget)
{
    editor->setStatWidget(widget, false);
}
