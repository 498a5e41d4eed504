#pragma once

#include "ZrEOptionsPageBase.h"

#include <memory>

namespace Ui {
struct ZrEOptionsVectorPage;
}

/// "Vectors" page: automatic recognition of vectors, commas in column
/// vectors, what a pair of capitals stands for, how lowercase vectors are
/// drawn and which letters are vectors, and the arrow-head style.
///
/// Only a click on automatic recognition refreshes the enabled states, so
/// the letter grid follows "Select Letters" at the next refresh.
class ZrEOptionsVectorPage : public ZrEOptionsPageBase
{
    Q_OBJECT

public:
    explicit ZrEOptionsVectorPage(ZrEOptions *options, QWidget *parent = nullptr);
    ~ZrEOptionsVectorPage() override;

public slots:
    void updateWidgets() override;
    void updateOptions() override;

private:
    std::unique_ptr<Ui::ZrEOptionsVectorPage> ui;
};
