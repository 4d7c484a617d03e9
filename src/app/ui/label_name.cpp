/*
 * Makes a control the label's buddy and takes its accessible name from the caption.
 */
#include "app/ui/label_name.h"

#include "kit/caption_text.h"

#include <QLabel>

namespace bv {

void NameByLabel(QLabel *label, QWidget *control)
{
    label->setBuddy(control);
    control->setAccessibleName(kit::KitCaptionText(label->text()));
}

} // namespace bv
