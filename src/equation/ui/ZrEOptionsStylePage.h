#pragma once

#include "ZrEOptionsPageBase.h"

#include <memory>

namespace Ui {
struct ZrEOptionsStylePage;
}

/// "Styles" page: the multiplication sign, negative numbers, the notation of
/// combinations and permutations, the placing of integral limits, the tab
/// width and five formatting switches.
class ZrEOptionsStylePage : public ZrEOptionsPageBase
{
    Q_OBJECT

public:
    explicit ZrEOptionsStylePage(ZrEOptions *options, QWidget *parent = nullptr);
    ~ZrEOptionsStylePage() override;

public slots:
    void updateWidgets() override;
    void updateOptions() override;
    /// Tab Width: a whole number of pixels from 0 to 80.
    void checkFields(ZrFieldCheck &check) override;

private:
    std::unique_ptr<Ui::ZrEOptionsStylePage> ui;
};
