/*
 * Builds a heading page from its form and hands out the two labels, which stay owned by the page.
 */
#include "ZrPropertyHeadingPage.h"

#include "ui_ZrPropertyHeadingPage.h"

ZrPropertyHeadingPage::ZrPropertyHeadingPage(QWidget *parent)
    : ZrPropertiesPage(parent), ui(std::make_unique<Ui::ZrPropertyHeadingPage>())
{
    ui->setupUi(this);
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
ZrPropertyHeadingPage::~ZrPropertyHeadingPage() = default;

bool ZrPropertyHeadingPage::isHeadingPage() const
{
    return true;
}

QLabel *ZrPropertyHeadingPage::heading() const
{
    return ui->heading;
}

QLabel *ZrPropertyHeadingPage::message() const
{
    return ui->message;
}
