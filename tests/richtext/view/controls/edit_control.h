#pragma once

#include "richtext/view/controls/widget_control.h"

#include <QLineEdit>

#include <memory>

namespace dv_test {

// A 60 x 20 edit box on parent, embedded as a control item's control; the box itself goes to edit.
inline std::unique_ptr<dv::TDVWidgetControl> NewEditControl(QWidget *parent, QLineEdit *&edit)
{
    edit = new QLineEdit(parent);
    edit->resize(60, 20);
    return std::make_unique<dv::TDVWidgetControl>(edit);
}

} // namespace dv_test
