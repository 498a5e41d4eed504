#pragma once

#include "ZrPropertiesPage.h"

#include <memory>

class QLabel;
namespace Ui {
class ZrPropertyHeadingPage;
}

/// A page that shows only a heading and a message, grouping the entries of a
/// long page list. The dialog that adds it sets both labels' texts.
class ZrPropertyHeadingPage : public ZrPropertiesPage
{
    Q_OBJECT

public:
    explicit ZrPropertyHeadingPage(QWidget *parent = nullptr);

    ~ZrPropertyHeadingPage() override;

    bool isHeadingPage() const override;

    QLabel *heading() const;
    QLabel *message() const;

private:
    std::unique_ptr<Ui::ZrPropertyHeadingPage> ui;
};
