/*
 * Links a list of rows to a stack of property pages, each row carrying its page pointer. A row
 * change goes through currentItemChanged(), which checks and commits the page being left, then
 * shows and fills the new one. currentPage names the page that accept() and the update helpers
 * work on.
 */
#include "ZrTreeProperties.h"

#include "ZrFieldCheck.h"
#include "ZrPropertiesPage.h"
#include "ui_ZrTreeProperties.h"

#include <QListWidgetItem>
#include <QSignalBlocker>

ZrTreeProperties::ZrTreeProperties(bool showSetAsDefault, QWidget *parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::ZrTreeProperties>()),
      showSetAsDefault(showSetAsDefault)
{
    ui->setupUi(this);
    connect(
        ui->tree, &QListWidget::currentItemChanged, this, &ZrTreeProperties::currentItemChanged);
    ui->tree->setIconSize(QSize(0, 0));
    connect(ui->setAsDefault, &QPushButton::clicked, this, &ZrTreeProperties::setAsDefault);
    ui->setAsDefault->setVisible(showSetAsDefault);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &ZrTreeProperties::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &ZrTreeProperties::reject);
}

ZrTreeProperties::~ZrTreeProperties()
{
    // No commits while the widgets go down.
    ui->tree->disconnect(this);
    currentPage = nullptr;
    // This runs before the base destructor deletes the child widgets. A deleted page removes
    // itself from its parent, so it is not deleted twice.
    qDeleteAll(pages);
}

void ZrTreeProperties::addPage(const QString &title, ZrPropertiesPage *page)
{
    if (!page)
        return;
    ui->stackedWidget->addWidget(page);
    ui->stackedWidget->setCurrentWidget(page);
    pages.append(page);
    auto *row = new QListWidgetItem(title, ui->tree);
    // The cast to the base pointer must stay, because pageOf() turns the void pointer back into
    // exactly that type.
    row->setData(Qt::UserRole, QVariant::fromValue(static_cast<void *>(page)));
}

void ZrTreeProperties::setCurrentPage(ZrPropertiesPage *page)
{
    QListWidgetItem *row = rowOf(page);
    if (!row)
        return;
    // A real change of row runs currentItemChanged(), which fills the page. If the row is already
    // current no signal comes, and the page is not refilled.
    ui->tree->setCurrentItem(row);
    ui->stackedWidget->setCurrentWidget(page);
    page->setDefaultFocus();
}

QPushButton *ZrTreeProperties::applyButton() const
{
    return ui->applyButton;
}

QPushButton *ZrTreeProperties::setAsDefaultButton() const
{
    return ui->setAsDefault;
}

void ZrTreeProperties::updateCurrentPage()
{
    if (currentPage)
        currentPage->update();
}

void ZrTreeProperties::updateCurrentPageDefaults()
{
    if (currentPage)
        currentPage->updateDefaults();
}

bool ZrTreeProperties::checkCurrentPage()
{
    if (!currentPage)
        return true;
    ZrFieldCheck check;
    currentPage->checkFields(check);
    return check.report(this);
}

void ZrTreeProperties::accept()
{
    // The check comes before the commit, so a refused field leaves the options untouched and the
    // dialog open.
    if (!checkCurrentPage())
        return;
    updateCurrentPage();
    QDialog::accept();
}

void ZrTreeProperties::currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    // On the first selection previous is null, so pageOf() gives null and nothing is checked or
    // committed.
    if (ZrPropertiesPage *page = pageOf(previous)) {
        ZrFieldCheck check;
        page->checkFields(check);
        if (!check.passed()) {
            // The refused page stays shown, its row chosen again.
            const QSignalBlocker blocker(ui->tree);
            // Unblocked, this would enter the slot again with the rows exchanged, and would check
            // and commit the clicked page, which may never have been filled.
            ui->tree->setCurrentItem(previous);
            check.report(this);
            return;
        }
        page->update();
    }
    if (ZrPropertiesPage *page = pageOf(current)) {
        ui->stackedWidget->setCurrentWidget(page);
        page->updateWidgets();
        // This is set only once the new page is shown and filled, so after a refusal it still
        // names the page that was being left.
        currentPage = page;
    }
}

QListWidgetItem *ZrTreeProperties::rowOf(ZrPropertiesPage *page) const
{
    if (!page)
        return nullptr;
    for (int index = 0; index < ui->tree->count(); ++index) {
        QListWidgetItem *row = ui->tree->item(index);
        if (pageOf(row) == page)
            return row;
    }
    return nullptr;
}

ZrPropertiesPage *ZrTreeProperties::pageOf(QListWidgetItem *row)
{
    if (!row)
        return nullptr;
    return static_cast<ZrPropertiesPage *>(row->data(Qt::UserRole).value<void *>());
}
