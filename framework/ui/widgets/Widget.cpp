/*
 * Ties each widget to its builder, whose registry it leaves on destruction.
 */
#include "framework/ui/widgets/Widget.h"

#include "framework/ui/widgets/WidgetBuilder.h"

Widget::Widget()
{
    setRepaintsOnMouseActivity (false);
}

Widget::~Widget()
{
    if (builder != nullptr)
        builder->unregisterWidget (*this);
}

void Widget::initialise() {}
